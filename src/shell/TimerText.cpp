/*
 * Shows a number of seconds as a clock and moves it once a second in a coroutine. Run starts the
 * loop and isRunning keeps it alive; clearing that flag ends it after the wait in progress.
 */
#include "shell/TimerText.h"

#include <cstdio>

#include "platform/scene/Node.h"
#include "platform/scene/Text.h"
#include "platform/time/Routine.h"

std::string TimerText::Format(int seconds) const {
    // 3725 s gives 1, 2 and 5, shown as 01:02:05, or as 02:05 without the hour. Hours wrap after a
    // day, so 90000 s shows hour 1.
    int h = (seconds / 3600) % 24, m = (seconds / 60) % 60, s = seconds % 60;
    char text[16];
    if (showHour && showMinute && showSecond)
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", h, m, s);
    else if (showHour && showMinute)
        std::snprintf(text, sizeof text, "%02d:%02d", h, m);
    else
        std::snprintf(text, sizeof text, "%02d:%02d", m, s);
    return text;
}

void TimerText::UpdateText() {
    if (auto* text = GetNode()->GetComponent<engine::Text>())
        text->SetText(Format(timeValue));
}

void TimerText::Start() {
    UpdateText();
    if (runOnStart)
        Run();
}

void TimerText::SetTime(int value) {
    timeValue = value < 0 ? 0 : value;
    UpdateText();
}

void TimerText::AddTime(int value) {
    timeValue += value;
    UpdateText();
}

void TimerText::Run() {
    if (isRunning)
        return;
    if (timeValue > 0) {
        isRunning = true;
        StartRoutine(Clock());
    } else {
        onCountDownComplete.Invoke();
    }
}

engine::Routine TimerText::Clock() {
    while (isRunning) {
        UpdateText();
        co_await engine::WaitSeconds(1);
        // Stopped during the wait: the value stays as it was shown.
        if (!isRunning)
            break;
        if (countUp) {
            ++timeValue;
        } else if (timeValue == 0) {
            isRunning = false;
            onCountDownComplete.Invoke();
        } else {
            --timeValue;
        }
    }
}
