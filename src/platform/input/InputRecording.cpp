/*
 * Turns a session of input into lines of text and back. Parse cuts the text into complete lines
 * and passes the words of each to ReadLine, which gathers events in a pending frame until a
 * "frame" line stores it. ToText writes a recording held in memory, while InputRecorder writes a
 * live session straight to its file; both go through Header, EventLine and Number, so that they
 * share one format. InputRecorder needs a successful Open first: without a file, Add and EndFrame
 * do nothing.
 */
#include "platform/input/InputRecording.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

// Far beyond any window, small enough that a position never overflows when it is converted.
constexpr float kMaxCoordinate = 1e6f;
constexpr float kMaxFrameSeconds = 10;
constexpr int kMaxKey = 0xffff;

// The words are views into the line, so its text must outlive them. Runs of spaces leave no empty
// words, and a blank line gives an empty list.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ')
            ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ')
            ++i;
        if (i > start)
            words.push_back(line.substr(start, i - start));
    }
    return words;
}

// The whole word must be the number: "1.5x" fails because reading stops at the x. from_chars also
// accepts "nan" and "inf", hence the isfinite test. On failure out keeps its old value.
bool ReadFloat(std::string_view text, float low, float high, float& out) {
    float value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < low ||
        value > high)
        return false;
    out = value;
    return true;
}

// Writes straight into out, so "12x" returns false yet leaves 12 there; callers must give up on
// false. A number too large for the type is an error too.
template <typename Integer>
bool ReadInteger(std::string_view text, Integer& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

bool ReadPointer(const std::vector<std::string_view>& words, Vec2& out) {
    return words.size() == 3 && ReadFloat(words[1], -kMaxCoordinate, kMaxCoordinate, out.x) &&
           ReadFloat(words[2], -kMaxCoordinate, kMaxCoordinate, out.y);
}

// One line after the header into the recording; false when it is not one of the known items.
bool ReadLine(const std::vector<std::string_view>& words, InputRecording& recording, RecordedFrame& next,
              bool& seeded, bool& clocked) {
    // Needs at least one word; Parse skips blank lines before calling.
    const std::string_view item = words[0];
    RecordedEvent event;
    // A second seed line fails this test, matches no later item and so ends as false.
    if (item == "seed" && words.size() == 2 && !seeded)
        return seeded = ReadInteger(words[1], recording.seed);
    // The clock belongs to the start of the session, so it is refused once an event or a frame has
    // been read. Zero is refused because it stands for "not recorded".
    if (item == "clock" && words.size() == 2 && !clocked && recording.frames.empty() && next.events.empty())
        return clocked = ReadInteger(words[1], recording.clock) && recording.clock > 0;
    if (item == "canvas" && words.size() == 3)
        return ReadFloat(words[1], 1, kMaxCoordinate, next.canvasSize.x) &&
               ReadFloat(words[2], 1, kMaxCoordinate, next.canvasSize.y);
    if (item == "frame" && words.size() == 2) {
        if (!ReadFloat(words[1], 0, kMaxFrameSeconds, next.dt))
            return false;
        // Stores a copy and clears just the events, so the canvas size carries over: after "canvas
        // 800 600", two frame lines both give frames of 800 by 600.
        recording.frames.push_back(next);
        next.events.clear();
        return true;
    }
    if (item == "back" && words.size() == 1) {
        next.events.push_back({RecordedEvent::Kind::Back, {}});
        return true;
    }
    if (item == "key" && words.size() == 2) {
        event.kind = RecordedEvent::Kind::Key;
        if (!ReadInteger(words[1], event.key) || event.key <= 0 || event.key > kMaxKey)
            return false;
        next.events.push_back(event);
        return true;
    }
    if (item == "pause" && words.size() == 2 && (words[1] == "1" || words[1] == "0")) {
        next.events.push_back(
            {words[1] == "1" ? RecordedEvent::Kind::Pause : RecordedEvent::Kind::Resume, {}});
        return true;
    }
    if (item == "down" || item == "move" || item == "up") {
        event.kind = item == "down"   ? RecordedEvent::Kind::Down
                     : item == "move" ? RecordedEvent::Kind::Move
                                      : RecordedEvent::Kind::Up;
        // A lone "@" names no target; it falls through to ReadPointer, which refuses it.
        if (words.size() >= 2 && words[1].size() > 1 && words[1][0] == '@') {
            // A name may hold single spaces ("Item 5").
            event.target = std::string(words[1].substr(1));
            // Words split the name at its spaces, so "@Item" and "5" are joined again to "Item 5".
            for (std::size_t i = 2; i < words.size(); ++i)
                event.target += " " + std::string(words[i]);
        } else if (!ReadPointer(words, event.canvas))
            return false;
        next.events.push_back(event);
        return true;
    }
    return false;
}

// The shortest form that reads back as the same float: 0.1f becomes "0.1". Unlike printf, to_chars
// ignores the locale, so the decimal sign is always the point that ReadFloat expects.
std::string Number(float value) {
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);  // shortest exact form
    return error == std::errc() ? std::string(buffer, end) : "0";
}

// A target wins over the point, which is then not written.
std::string PointerPlace(const RecordedEvent& event) {
    return event.target.empty() ? Number(event.canvas.x) + " " + Number(event.canvas.y) : "@" + event.target;
}

// The counterpart of the event items in ReadLine: a new kind needs a case in both. The caller adds
// the newline.
std::string EventLine(const RecordedEvent& event) {
    switch (event.kind) {
        case RecordedEvent::Kind::Down:
            return "down " + PointerPlace(event);
        case RecordedEvent::Kind::Move:
            return "move " + PointerPlace(event);
        case RecordedEvent::Kind::Up:
            return "up " + PointerPlace(event);
        case RecordedEvent::Kind::Back:
            return "back";
        case RecordedEvent::Kind::Pause:
            return "pause 1";
        case RecordedEvent::Kind::Resume:
            return "pause 0";
        case RecordedEvent::Kind::Key:
            return "key " + std::to_string(event.key);
    }
    return "";
}

// The clock line is left out when there is none, since ReadLine would refuse "clock 0".
std::string Header(std::uint64_t seed, std::int64_t clock) {
    std::string header =
        "sarumpa-input " + std::to_string(InputRecording::kVersion) + "\nseed " + std::to_string(seed) + "\n";
    return clock > 0 ? header + "clock " + std::to_string(clock) + "\n" : header;
}

}  // namespace

Result<InputRecording> InputRecording::Parse(std::string_view text) {
    using R = Result<InputRecording>;
    // A last line without its newline was cut off while it was written.
    size_t complete = text.rfind('\n');
    // "seed 7\nfra" keeps just "seed 7\n". With no newline at all nothing is left, and the
    // empty-recording error below answers.
    text = complete == std::string_view::npos ? std::string_view() : text.substr(0, complete + 1);
    InputRecording recording;
    RecordedFrame next;
    bool seeded = false, clocked = false;
    int number = 0;
    size_t start = 0;
    while (start < text.size()) {
        // Always found, because the text now ends with a newline.
        size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Blank lines count too, so that the number in an error matches what an editor shows.
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        std::vector<std::string_view> words = Words(line);
        if (number == 1) {
            if (words.size() != 2 || words[0] != "sarumpa-input")
                return R::Fail("not a recording of input (line 1)");
            // Compared as text, so "01" is not version 1.
            if (words[1] != std::to_string(kVersion))
                return R::Fail("recording version " + std::string(words[1]) + " is not supported");
            continue;
        }
        if (words.empty())
            continue;
        if (!ReadLine(words, recording, next, seeded, clocked))
            return R::Fail("line " + std::to_string(number) + " of the recording is not understood");
    }
    if (number == 0)
        return R::Fail("the recording is empty");
    if (!seeded)
        return R::Fail("the recording has no seed");
    // Events still waiting in next are dropped here, as no frame line closed them.
    return R::Ok(std::move(recording));
}

std::string InputRecording::ToText() const {
    std::string out = Header(seed, clock);
    // A size no parsed frame can have, so the first frame writes its canvas line.
    Vec2 canvas{-1, -1};
    for (const RecordedFrame& frame : frames) {
        if (!(frame.canvasSize == canvas)) {
            canvas = frame.canvasSize;
            out += "canvas " + Number(canvas.x) + " " + Number(canvas.y) + "\n";
        }
        for (const RecordedEvent& event : frame.events)
            out += EventLine(event) + "\n";
        out += "frame " + Number(frame.dt) + "\n";
    }
    return out;
}

InputRecorder::~InputRecorder() {
    if (!_file)
        return;
    // Parse drops events without a frame line after them; a step of 0 is within the range it
    // accepts.
    if (_eventsPending)
        std::fputs("frame 0\n", _file);
    std::fclose(_file);
}

Result<bool> InputRecorder::Open(const std::string& path, std::uint64_t seed, std::int64_t clock) {
    _file = std::fopen(path.c_str(), "wb");
    if (!_file)
        return Result<bool>::Fail("cannot write the recording " + path + ": " + std::strerror(errno));
    std::fputs(Header(seed, clock).c_str(), _file);
    std::fflush(_file);
    return Result<bool>::Ok(true);
}

// The line may stay in the stream's buffer until EndFrame flushes it.
void InputRecorder::Add(const RecordedEvent& event) {
    if (!_file)
        return;
    std::fprintf(_file, "%s\n", EventLine(event).c_str());
    _eventsPending = true;
}

void InputRecorder::EndFrame(float dt, Vec2 canvasSize) {
    if (!_file)
        return;
    // The canvas line goes before this frame's events would have been, but it only sizes the frame, so
    // it may follow them.
    if (!(canvasSize == _canvasSize)) {
        _canvasSize = canvasSize;
        std::fprintf(_file, "canvas %s %s\n", Number(canvasSize.x).c_str(), Number(canvasSize.y).c_str());
    }
    std::fprintf(_file, "frame %s\n", Number(dt).c_str());
    std::fflush(_file);
    _eventsPending = false;
}

}  // namespace engine
