#pragma once
// One source of the child's output (the pseudo-terminal or a pipe) copied to the person and into
// its tail, a chunk at a time as the run's poll loop finds it readable and the sink writable.

#include <cstddef>
#include <vector>

#include "cli/output.h"
#include "cli/output_sink.h"

namespace nimbril::vesk {

class OutputCopy {
public:
    // A failed write: in terminal mode the sink is dropped and reading goes on, so the tail stays
    // current; in pipe mode the source is closed, as a reader that went away would.
    enum class Mode { terminal, pipe };

    inline static constexpr std::size_t kChunk = 32768;

    // Owns `source`; `closesSource` is false for a descriptor the loop closes itself.
    OutputCopy(int source, OutputSink sink, Tail& tail, Mode mode, bool closesSource = true);
    ~OutputCopy();
    OutputCopy(const OutputCopy&) = delete;
    OutputCopy& operator=(const OutputCopy&) = delete;

    // The source while it is open, else -1.
    int source() const { return m_source; }
    int sink() const { return m_sink.fd(); }
    bool ended() const { return m_source < 0; }
    // Nothing waits for the sink: reading more is welcome. Waiting bytes hold the source back, so a
    // slow reader slows the child as it would without the tool.
    bool wantsInput() const { return m_source >= 0 && m_waiting == 0; }
    bool wantsOutput() const { return m_waiting > 0 && m_sink.fd() >= 0; }

    // The source is readable: one read, into the tail and on to the sink.
    void readSource();
    // The sink is writable.
    void writeSink();
    // Writes whatever still waits, waiting for the sink as long as it takes.
    void flush();
    // Stops reading; bytes read already still wait for the sink.
    void closeSource();

private:
    void sinkFailed();

    int m_source;
    OutputSink m_sink;
    Tail& m_tail;
    Mode m_mode;
    bool m_closesSource;
    std::vector<char> m_buffer;
    std::size_t m_offset = 0;   // first waiting byte
    std::size_t m_waiting = 0;  // bytes read but not written yet
};

}  // namespace nimbril::vesk
