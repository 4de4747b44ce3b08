#pragma once
// Evolution Data Server on the private session bus a test runs on (under dbus-run-session): its
// folders in a fresh temporary place, handed to the bus's activation environment because the
// bus starts the data server; the data server's processes ended by their ids before the folder
// goes. Tests that use it skip with a message when there is no bus or the server cannot start.
// The program's side speaks Qt D-Bus, whose replies and signals come through Qt's event loop:
// the session makes the application object, and Qt runs its loop on GLib's, which the test
// pumps.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include <QCoreApplication>
#include <libecal/libecal.h>
#include <signal.h>
#include <stdlib.h>

// The data server's client library, which only the tests' own writes use, keeps its registry's
// object manager on a thread of its own, which is still running when a test ends; what that
// thread holds is not the tested code's leak. Full stacks, so the suppressions find the library
// under GLib's allocators. Defined here, so each data-server test is an executable of one source
// file.
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }
extern "C" const char* __lsan_default_suppressions() {
    return "leak:e_dbus_object_manager_client_new_for_bus_sync\nleak:libedataserver-1.2.so\n";
}

namespace nimbril::testing {

// Runs the GLib main loop until `done` holds or `seconds` pass.
inline bool pumpUntil(const std::function<bool()>& done, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        if (!g_main_context_iteration(nullptr, FALSE)) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

class EdsPrivateSession {
public:
    // Zone the data server reads local times in.
    static constexpr const char* kZone = "Europe/Berlin";

    EdsPrivateSession() {
        static int argc = 1;
        static char name[] = "eds_test";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
    }
    EdsPrivateSession(const EdsPrivateSession&) = delete;
    EdsPrivateSession& operator=(const EdsPrivateSession&) = delete;
    ~EdsPrivateSession() {
        if (m_client) g_object_unref(m_client);
        if (m_registry) g_object_unref(m_registry);
        endDataServer();
        std::error_code ignored;
        if (!m_folder.empty()) std::filesystem::remove_all(m_folder, ignored);
    }

    // False, with a failure recorded, when the bus cannot be told the folders.
    bool prepare() {
        std::string pattern = (std::filesystem::temp_directory_path() / "nimbril-eds-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            ADD_FAILURE() << "mkdtemp failed";
            return false;
        }
        m_folder = pattern;
        GError* error = nullptr;
        GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
        if (!bus) {
            ADD_FAILURE() << (error ? error->message : "no session bus");
            g_clear_error(&error);
            return false;
        }
        GVariantBuilder builder;
        g_variant_builder_init(&builder, G_VARIANT_TYPE("a{ss}"));
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
            const std::string folder = (m_folder / name).string();
            std::filesystem::create_directories(folder);
            setenv(name, folder.c_str(), 1);
            g_variant_builder_add(&builder, "{ss}", name, folder.c_str());
        }
        g_variant_builder_add(&builder, "{ss}", "GSETTINGS_BACKEND", "memory");
        g_variant_builder_add(&builder, "{ss}", "TZ", kZone);
        GVariant* reply = g_dbus_connection_call_sync(
            bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "UpdateActivationEnvironment",
            g_variant_new("(a{ss})", &builder), nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &error);
        if (reply) g_variant_unref(reply);
        const bool ok = error == nullptr;
        if (!ok) ADD_FAILURE() << error->message;
        g_clear_error(&error);
        g_object_unref(bus);
        return ok;
    }

    // A client of its own on the built-in source `uid` ("system-calendar", "system-task-list"),
    // which starts the data server; null with `why` set when it cannot start or open it.
    // Called again after the data server was ended, it starts it anew.
    ECalClient* openBuiltIn(const char* uid, ECalClientSourceType type, std::string& why) {
        if (m_client) g_object_unref(m_client);
        if (m_registry) g_object_unref(m_registry);
        m_client = nullptr;
        m_registry = nullptr;
        GError* error = nullptr;
        m_registry = e_source_registry_new_sync(nullptr, &error);
        if (!m_registry) {
            why = std::string("Evolution Data Server could not start: ") + (error ? error->message : "no answer");
            g_clear_error(&error);
            return nullptr;
        }
        ESource* source = e_source_registry_ref_source(m_registry, uid);
        if (!source) {
            why = std::string("Evolution Data Server has no ") + uid;
            return nullptr;
        }
        m_client = reinterpret_cast<ECalClient*>(e_cal_client_connect_sync(source, type, 30, nullptr, &error));
        g_object_unref(source);
        if (!m_client) why = std::string(uid) + " could not be opened: " + (error ? error->message : "no answer");
        g_clear_error(&error);
        return m_client;
    }

    // Ends the data server's processes, as a crash or an update would; the bus starts them again
    // when they are next called.
    static void endDataServer() {
        GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
        if (!bus) return;
        for (const char* name :
             {"org.gnome.evolution.dataserver.Calendar8", "org.gnome.evolution.dataserver.AddressBook10",
              "org.gnome.evolution.dataserver.Sources5", "org.gnome.evolution.dataserver.UserPrompter0"}) {
            GVariant* reply = g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                          "org.freedesktop.DBus", "GetConnectionUnixProcessID",
                                                          g_variant_new("(s)", name), G_VARIANT_TYPE("(u)"),
                                                          G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
            if (!reply) continue;
            guint32 pid = 0;
            g_variant_get(reply, "(u)", &pid);
            g_variant_unref(reply);
            if (pid > 1) kill(static_cast<pid_t>(pid), SIGTERM);
            // Gone from the bus once it has ended.
            pumpUntil(
                [&] {
                    GVariant* owner = g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                                  "org.freedesktop.DBus", "NameHasOwner",
                                                                  g_variant_new("(s)", name), G_VARIANT_TYPE("(b)"),
                                                                  G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
                    gboolean has = FALSE;
                    if (owner) {
                        g_variant_get(owner, "(b)", &has);
                        g_variant_unref(owner);
                    }
                    return !has;
                },
                5);
        }
        g_object_unref(bus);
    }

private:
    std::filesystem::path m_folder;
    ESourceRegistry* m_registry = nullptr;
    ECalClient* m_client = nullptr;
};

}  // namespace nimbril::testing
