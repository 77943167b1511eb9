// The text form of recorded input: what is written reads back the same, and anything else is refused by
// line, never half read.
#include "platform/input/InputRecording.h"

#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

using Kind = RecordedEvent::Kind;

// Builds six frames that use the event kinds Down, Move, Up, Back, Pause, Resume and Key. The
// cut-off test below counts on there being exactly six, so a frame added here changes its numbers
// too.
InputRecording Sample() {
    InputRecording recording;
    // The largest 64-bit unsigned value, 2^64 - 1: a reader that went through a signed integer or
    // a double on the way would not bring it back.
    recording.seed = 18446744073709551615ull;
    recording.clock = 1798070400;  // the session's start, for the game's dates
    // Neither 1/60 nor 0.1f is exact in binary, and 1e-7f is small enough to vanish in a fixed
    // number of decimals, so the text must carry enough digits to give back the same floats.
    recording.frames.push_back(
        {1 / 60.f, {1080, 1920}, {{Kind::Down, {-312.25f, 0.1f}}, {Kind::Move, {1e-7f, -3}}}});
    // A frame without events must still come back as a frame, or the ones after it would move up
    // by one.
    recording.frames.push_back({0.0333f, {1080, 1920}, {}});
    // The canvas height changes here, to a fraction, and the frame lasts no time at all. Three
    // events in one frame check that their order is kept.
    recording.frames.push_back(
        {0, {1080, 1350.5f}, {{Kind::Up, {5, 5}}, {Kind::Back, {}}, {Kind::Pause, {}}}});
    recording.frames.push_back({0.25f, {1080, 1350.5f}, {{Kind::Resume, {}}}});
    // One key that is a printable character and one that is a named constant; both travel in the
    // same field of the event.
    RecordedEvent typed{Kind::Key, {}, 'k'}, enter{Kind::Key, {}, kKeyEnter};
    recording.frames.push_back({1 / 60.f, {1080, 1350.5f}, {typed, enter}});
    // Aimed in the game's terms: a button by name (names may hold spaces) and a wheel letter.
    RecordedEvent onButton{Kind::Down, {}, 0, "Item 5"}, onLetter{Kind::Move, {}, 0, "letter:B"};
    recording.frames.push_back({1 / 60.f, {1080, 1350.5f}, {onButton, onLetter}});
    return recording;
}

TEST(InputRecording, TextReadsBackExactly) {
    InputRecording recording = Sample();
    auto parsed = InputRecording::Parse(recording.ToText());
    // Stops here on a refusal, since the lines below read a value that exists only when the parse
    // succeeded.
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    EXPECT_EQ(parsed.value().seed, recording.seed);
    EXPECT_EQ(parsed.value().clock, recording.clock);
    EXPECT_EQ(parsed.value().frames, recording.frames) << recording.ToText();
}

TEST(InputRecording, ACutOffEndIsLeftOutAndTheRestKept) {
    const std::string text = Sample().ToText();
    // Cut inside the last line, and after a frame whose events have no frame line of their own.
    auto cut = InputRecording::Parse(text.substr(0, text.size() - 3));
    ASSERT_TRUE(cut.ok()) << cut.error();
    // In the text a frame's events come before the line that closes the frame. Without its last
    // three characters the sixth frame line has no newline and is dropped, and its two events go
    // with it: five frames remain.
    EXPECT_EQ(cut.value().frames.size(), 5u);
    auto trailing = InputRecording::Parse(text + "down 1 2\nback\n");
    ASSERT_TRUE(trailing.ok());
    EXPECT_EQ(trailing.value().frames.size(), 6u);
    // Windows line ends are accepted, and neither a clock nor a canvas line is required before the
    // first frame.
    auto windows = InputRecording::Parse("sarumpa-input 1\r\nseed 3\r\nframe 0.5\r\n");
    ASSERT_TRUE(windows.ok()) << windows.error();
    EXPECT_EQ(windows.value().frames.size(), 1u);
}

TEST(InputRecording, RefusesWhatIsNotARecording) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"", "the recording is empty"},
        {"sarumpa-input 1", "the recording is empty"},  // no newline: nothing complete
        {"hello\n", "not a recording of input (line 1)"},
        {"sarumpa-input 2\nseed 1\n", "recording version 2 is not supported"},
        {"sarumpa-input 1\nframe 0.1\n", "the recording has no seed"},
        {"sarumpa-input 1\nseed -1\n", "line 2 of the recording is not understood"},
        {"sarumpa-input 1\nseed 1\nseed 2\n", "line 3 of the recording is not understood"},
        {"sarumpa-input 1\nseed 1\ndown @\n",
         "line 3 of the recording is not understood"},  // aimed at nothing
        {"sarumpa-input 1\nseed 1\nframe -0.1\n", "line 3 of the recording is not understood"},
        {"sarumpa-input 1\nseed 1\nframe 11\n", "line 3 of the recording is not understood"},
        {"sarumpa-input 1\nseed 1\nframe nan\n", "line 3 of the recording is not understood"},
        {"sarumpa-input 1\nseed 1\ndown 1\n", "line 3 of the recording is not understood"},
        {"sarumpa-input 1\nseed 1\ndown 1 inf\n", "line 3 of the recording is not understood"},
        {"sarumpa-input 1\nseed 1\nmove 1 2 3\n", "line 3 of the recording is not understood"},
        {"sarumpa-input 1\nseed 1\nup 1e9 0\n", "line 3 of the recording is not understood"},
        {"sarumpa-input 1\nseed 1\ncanvas 0 1920\n", "line 3 of the recording is not understood"},
        {"sarumpa-input 1\nseed 1\npause 2\n", "line 3 of the recording is not understood"},
        {"sarumpa-input 1\nseed 1\nback now\n", "line 3 of the recording is not understood"},
        {"sarumpa-input 1\nseed 1\nkey\n", "line 3 of the recording is not understood"},
        {"sarumpa-input 1\nseed 1\nkey 0\n", "line 3 of the recording is not understood"},
        {"sarumpa-input 1\nseed 1\nkey -13\n", "line 3 of the recording is not understood"},
        {"sarumpa-input 1\nseed 1\nkey 65536\n", "line 3 of the recording is not understood"},
        {"sarumpa-input 1\nseed 1\nkey a\n", "line 3 of the recording is not understood"},
        {"sarumpa-input 1\nseed 1\ntap 1 2\n", "line 3 of the recording is not understood"},
        {"sarumpa-input 1\nseed 1\nclock 0\n", "line 3 of the recording is not understood"},
        {"sarumpa-input 1\nseed 1\nclock 5\nclock 6\n", "line 4 of the recording is not understood"},
        // The start of the session comes before its first frame.
        {"sarumpa-input 1\nseed 1\nframe 0.1\nclock 5\n", "line 4 of the recording is not understood"},
    };
    // The text is printed with a failure, as most rows share the same message and could not be
    // told apart by it.
    for (const Case& c : cases) {
        auto parsed = InputRecording::Parse(c.text);
        ASSERT_FALSE(parsed.ok()) << c.text;
        EXPECT_EQ(parsed.error(), c.error) << c.text;
    }
}

}  // namespace
}  // namespace engine
