"""The dispatcher: help, version and the usage errors of the command line."""

import unittest

from vesk_case import BUILD_VERSION, VeskCase

HELP_START = b"vesk shows a command in Nimbril's notch while it runs, and says when it's done.\n"


class EntryTest(VeskCase):
    def test_help_and_version(self):
        bare = self.run_vesk([])
        self.assertEqual(bare.returncode, 64)
        self.assertEqual(bare.stdout, b"")
        self.assertTrue(bare.stderr.startswith(HELP_START))
        self.assertTrue(bare.stderr.endswith(b"  ask's 0 to 3 above, and 64 when vesk's own command line is wrong.\n"))
        # What a person looks for first: how to ask for this help and the version, and the code
        # a wrong command line gives.
        for shown in (b"  -h, --help ", b"  --version ", b"  VESK_DEBUG=1 ", b" 64 when "):
            self.assertIn(shown, bare.stderr)
        for word in ("-h", "help", "--help"):
            shown = self.run_vesk([word, "ignored", "--bogus"])
            self.assertEqual(shown.returncode, 0)
            self.assertEqual(shown.stdout, bare.stderr)
            self.assertEqual(shown.stderr, b"")
        version = self.run_vesk(["--version"])
        self.assertEqual((version.returncode, version.stdout), (0, b"vesk " + BUILD_VERSION.encode() + b"\n"))


if __name__ == "__main__":
    unittest.main()
