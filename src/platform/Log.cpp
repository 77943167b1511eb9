/*
 * Passes log lines from the whole process to one replaceable sink, by default one that prints to
 * stderr. Writing a line and swapping the sink take the same mutex, so a swap never lands in the
 * middle of a line. The sink runs with that mutex held, and it must not log or set a sink itself,
 * or it would lock the mutex twice.
 */
#include "platform/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace engine {
namespace {

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    // Reached just for a value outside the four enumerators.
    return "?";
}

void StderrSink(LogLevel level, const std::string& line) {
    if (level == LogLevel::Debug)
        return;
    std::fprintf(stderr, "[%s] %s\n", LevelName(level), line.c_str());
}

// Never destroyed: the store's writer may still report while the process ends.
Log::Sink& CurrentSink() {
    static Log::Sink* sink = new Log::Sink(StderrSink);
    return *sink;
}

// Lines come from the store's writer and the services' workers too: one line at a time.
std::mutex& SinkMutex() {
    static std::mutex* mutex = new std::mutex;
    return *mutex;
}

}  // namespace

void Log::Write(LogLevel level, const std::string& line) {
    std::lock_guard<std::mutex> lock(SinkMutex());
    // An empty sink drops the line; calling an empty std::function would throw.
    if (CurrentSink())
        CurrentSink()(level, line);
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard<std::mutex> lock(SinkMutex());
    return std::exchange(CurrentSink(), std::move(sink));
}

// Builds prefixes with LevelName, as StderrSink does, so both change together. "[warning] low"
// gives Warning and "low"; without a match both outputs stay untouched.
bool Log::ParsePrinted(const std::string& printed, LogLevel& level, std::string& line) {
    for (LogLevel each : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error}) {
        const std::string prefix = std::string("[") + LevelName(each) + "] ";
        if (printed.compare(0, prefix.size(), prefix) == 0) {
            level = each;
            line = printed.substr(prefix.size());
            return true;
        }
    }
    return false;
}

LogCapture::LogCapture() {
    _previous = Log::SetSink([this](LogLevel level, const std::string& line) {
        _text += LevelName(level);
        _text += ": ";
        _text += line;
        _text += '\n';
    });
}

// Puts back the sink found at construction, so nested captures must end in reverse order.
LogCapture::~LogCapture() {
    Log::SetSink(std::move(_previous));
}

bool LogCapture::Contains(const std::string& fragment) const {
    return _text.find(fragment) != std::string::npos;
}

}  // namespace engine
