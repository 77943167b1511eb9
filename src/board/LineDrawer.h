#pragma once
// The swipe: follows the pointer every frame, picks and un-picks wheel letters within RADIUS, draws
// the trail through them and sends the word to the grid on release.
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/LineRenderer.h"

class BoardOwner;
class LetterRing;
class TextPreview;

class LineDrawer : public engine::Behaviour {
  public:
    static inline LineDrawer* instance = nullptr;
    static constexpr float RADIUS = 0.35f;  // world units

    std::vector<engine::Vec3> letterPositions;
    std::vector<int> currentIndexes;
    std::vector<engine::Vec3> points;
    std::vector<engine::Vec3> positions;
    TextPreview* textPreview = nullptr;
    LetterRing* ring = nullptr;   // the letters it runs over
    BoardOwner* board = nullptr;  // where a released word goes
    engine::LineRenderer* lineRenderer = nullptr;
    engine::Vec3 mousePoint;
    bool isDragging = false;

    LineDrawer() { instance = this; }
    ~LineDrawer() override;

    void Start() override;
    void Update() override;
    static int GetNearestPosition(engine::Vec3 point, const std::vector<engine::Vec3>& letters);
    // The tick a pick (or an un-pick) plays: one step higher for every letter of the word so far.
    static std::string PickTick(int letters);
    static constexpr const char* kPickTickPrefix = "sounds/pick";
    static constexpr int kPickTicks = 8;
    void BuildPoints();
    // One frame's pointer state, as Update reads it from the input; public for tests. `passed` are
    // the world points the finger crossed this frame, in order: letters under any of them, or under
    // the straight way between them, are picked as if the finger had rested there, so a fast swipe
    // never skips a letter (nor the first one, when the finger moves in the frame it went down).
    void Step(bool down, bool held, bool up, engine::Vec3 world,
              const std::vector<engine::Vec3>& passed = {});

    // Ends a swipe without sending its word: picks, trail and preview go.
    void CancelDrag();

    // Keyboard play, shown exactly as a swipe: a typed letter picks the first slot showing it that is
    // not picked yet (highlight, trail, tick, preview); a letter that is not on the wheel, or is used
    // up, shakes the preview and changes nothing. Backspace takes back the last letter, Enter judges
    // the word as a release does (the same way into the answer check), Escape clears it. Ignored
    // during a swipe. Returns whether the key was taken.
    bool TypeKey(int key);
    bool TypeLetter(char letter);
    // The first slot showing `letter` (any case) that the word in hand does not use; -1 for none.
    int FreeSlotOf(char letter) const;
    void TakeBackLetter();
    void JudgeTyped();
    // A word typed and not yet judged.
    bool IsTyping() const { return _typing; }

  protected:
    // The ring puts the slots where its letters are drawn now.
    void RefreshLetterPositions();
    // The released word goes to the board.
    void SendAnswer(const std::string& word);

  private:
    // The end of a word, swiped or typed: picks and trail go, the word goes to the answer check.
    void Release();
    void DrawTrail();
    // The pick rule at one point of the finger's way.
    void PickAt(engine::Vec3 point);
    void PickAlong(engine::Vec3 from, engine::Vec3 to);
    std::vector<engine::Vec3> _passed;  // this frame's path, reused
    bool _typing = false;
};
