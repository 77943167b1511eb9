#pragma once
// Plain diagnostic log lines. The front end prints them; tests capture them through a sink.
#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
  public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void Debug(const std::string& line) { Write(LogLevel::Debug, line); }
    static void Info(const std::string& line) { Write(LogLevel::Info, line); }
    static void Warning(const std::string& line) { Write(LogLevel::Warning, line); }
    static void Error(const std::string& line) { Write(LogLevel::Error, line); }
    static void Write(LogLevel level, const std::string& line);

    // Replaces the sink (default: stderr, without Debug lines). Returns the previous one.
    static Sink SetSink(Sink sink);
    // Reads back a line as the stderr sink printed it ("[info] text"): false for any other line.
    static bool ParsePrinted(const std::string& printed, LogLevel& level, std::string& line);
};

// Collects log lines for the lifetime of the object; used by tests that check what was reported.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool Contains(const std::string& fragment) const;
    const std::string& Text() const { return _text; }

  private:
    std::string _text;
    Log::Sink _previous;
};

}  // namespace engine
