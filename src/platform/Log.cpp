#include "platform/Log.h"

#include <cstdio>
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
    return "?";
}

void StderrSink(LogLevel level, const std::string& line) {
    if (level == LogLevel::Debug)
        return;
    std::fprintf(stderr, "[%s] %s\n", LevelName(level), line.c_str());
}

Log::Sink& CurrentSink() {
    static Log::Sink sink = StderrSink;
    return sink;
}

}  // namespace

void Log::Write(LogLevel level, const std::string& line) {
    if (CurrentSink())
        CurrentSink()(level, line);
}

Log::Sink Log::SetSink(Sink sink) {
    return std::exchange(CurrentSink(), std::move(sink));
}

LogCapture::LogCapture() {
    _previous = Log::SetSink([this](LogLevel level, const std::string& line) {
        _text += LevelName(level);
        _text += ": ";
        _text += line;
        _text += '\n';
    });
}

LogCapture::~LogCapture() {
    Log::SetSink(std::move(_previous));
}

bool LogCapture::Contains(const std::string& fragment) const {
    return _text.find(fragment) != std::string::npos;
}

}  // namespace engine
