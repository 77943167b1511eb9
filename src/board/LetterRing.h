#pragma once
// The letters a swipe runs over: the word wheel, or the TTS tray.
class LetterRing {
  public:
    virtual ~LetterRing() = default;
    // Puts the swipe's slots where the letters are drawn now.
    virtual void RefreshLetterPositions() = 0;
};
