/*
 * Drives the music, sound, toast and timer code with simulated time and checks what the fake audio
 * device recorded and what the toast nodes hold. Each test moves the clock with Advance or
 * RunFrame, then reads the shared instances directly, so the seconds passed in are part of what is
 * tested. Music and sound are reached through static calls that act on one instance, toasts pass
 * through a queue on Toast::instance, and timer tasks are tied to the component that scheduled
 * them.
 */
#include "ShellFixture.h"
#include "platform/Random.h"
#include "shell/Music.h"
#include "shell/Sound.h"
#include "shell/TButton.h"
#include "shell/Timer.h"
#include "shell/Toast.h"

namespace {

// Timer::Schedule ties a task to a component, and this empty one can play that part without adding
// any effect of its own to the run counts.
class Host : public engine::Behaviour {};

}  // namespace

TEST_F(ShellTest, TheGameMasterCarriesMusicAndSoundAcrossScenes) {
    ASSERT_NE(Music::instance, nullptr);
    ASSERT_NE(Sound::instance, nullptr);
    Music* music = Music::instance;
    // Two loads and then a frame, so that a second instance created by either scene, or in the
    // first frame after them, would show up as a changed pointer.
    engine.scenes.LoadScene(Scenes::kClassicLevel);
    engine.scenes.LoadScene(Scenes::kWordWheelLevel);
    engine.RunFrame(kFrame);
    EXPECT_EQ(Music::instance, music);
}

TEST_F(ShellTest, MusicChangesAtMostOnceAMinute) {
    engine.Advance(1);  // the first track has faded in
    Music* music = Music::instance;
    ASSERT_NE(music->currentType, Music::Type::None);
    EXPECT_EQ(audio.Music(), music->musicClips[static_cast<int>(music->currentType)]);
    double first = music->lastMusicTime;
    // Only at least 30 seconds have passed since `first`, so the change is refused and the time
    // stays put. The next 31 seconds bring the gap to at least 61, past the minute, and the same
    // call then records a later time.
    engine.Advance(30);
    Music::ChangeMusic();
    EXPECT_EQ(music->lastMusicTime, first);
    engine.Advance(31);
    Music::ChangeMusic();
    EXPECT_GT(music->lastMusicTime, first);
    engine.Advance(1);
    EXPECT_TRUE(audio.IsMusicPlaying());
    EXPECT_EQ(audio.Music(), music->musicClips[static_cast<int>(music->currentType)]);
}

TEST_F(ShellTest, MusicFadesOutWhileTheWindowIsHiddenAndComesBack) {
    engine.Advance(1);
    // Taken as a copy, because the name is compared after the music has stopped and started again.
    const std::string track = audio.Music();
    ASSERT_TRUE(audio.IsMusicPlaying());
    // No time is advanced between this call and the check, so the music has to be silent by the
    // time the call returns. The same holds for the return below.
    engine.SetApplicationPaused(true);
    EXPECT_FALSE(audio.IsMusicPlaying()) << "faded out";
    engine.SetApplicationPaused(false);
    EXPECT_TRUE(audio.IsMusicPlaying());
    EXPECT_EQ(audio.Music(), track) << "the same track";
    // Music off stays off across a hide.
    Music::SetMusicEnabled(false, true);
    engine.Advance(1);
    engine.SetApplicationPaused(true);
    engine.SetApplicationPaused(false);
    EXPECT_FALSE(audio.IsMusicPlaying());
}

TEST_F(ShellTest, MusicOffStillSwitchesTheTrackSilently) {
    Music::SetMusicEnabled(false, true);
    // More than a minute goes by first, so the limit on track changes cannot be what decides the
    // outcome of the Play call.
    engine.Advance(61);
    Music::Play(Music::Type::Main2);
    engine.Advance(1);
    // The chosen type is recorded even though nothing is heard. That record is what lets switching
    // music on again start main2 instead of the earlier track.
    EXPECT_EQ(Music::instance->currentType, Music::Type::Main2);
    EXPECT_FALSE(audio.IsMusicPlaying());
    Music::SetMusicEnabled(true, true);
    engine.Advance(1);
    EXPECT_EQ(audio.Music(), "music/main2");
}

TEST_F(ShellTest, SoundOffMutesEffectsAtOnceIncludingOnePlaying) {
    Sound* sound = Sound::instance;
    sound->loopAudioSource.clip = "sounds/wheel_spin";
    Sound::Play(sound->loopAudioSource);
    // The mute checks mean something only if the source is really playing, hence an assertion that
    // stops the test here.
    ASSERT_TRUE(sound->loopAudioSource.IsPlaying());
    Sound::SetSoundEnabled(false);
    EXPECT_TRUE(sound->loopAudioSource.Mute());
    EXPECT_TRUE(sound->audioSource.Mute());
    Sound::SetSoundEnabled(true);
    EXPECT_FALSE(sound->loopAudioSource.Mute());
    // The fallback passed is false, so a missing key would fail the check: true can only come from
    // a stored value.
    EXPECT_TRUE(CPlayerPrefs::GetBool(Sound::kEnabledKey, false));
}

TEST_F(ShellTest, TogglesFlipAndStoreTheirSetting) {
    PelkDialog* pause = Show(DialogType::Pause);
    Settle();
    engine::Node* music = pause->GetNode()->FindDescendant("MusicToggle");
    engine::Node* sound = pause->GetNode()->FindDescendant("SoundToggle");
    // Each toggle has an On and an Off child, and the setting is shown by which of them is active.
    // The first tap must therefore change three things together: the stored setting, the pair of
    // children and the music itself.
    EXPECT_TRUE(music->Find("On")->IsActiveSelf());
    play.Tap(music);
    EXPECT_FALSE(Music::IsMusicEnabled());
    EXPECT_FALSE(music->Find("On")->IsActiveSelf());
    EXPECT_TRUE(music->Find("Off")->IsActiveSelf());
    EXPECT_FALSE(audio.IsMusicPlaying());
    play.Tap(sound);
    EXPECT_FALSE(Sound::IsSoundEnabled());
    play.Tap(sound);
    EXPECT_TRUE(Sound::IsSoundEnabled());
}

TEST_F(ShellTest, ButtonClicksAndEffectsUseTheirClips) {
    // Effects are appended to one running list, so the two new ones are found relative to its
    // length beforehand. With 4 entries already there they would be at indexes 4 and 5.
    std::size_t before = audio.Effects().size();
    Sound::PlayButton();
    Sound::Play(Sound::Others::Win, 1);
    ASSERT_EQ(audio.Effects().size(), before + 2);
    EXPECT_EQ(audio.Effects()[before], "sounds/button");
    EXPECT_EQ(audio.Effects()[before + 1], "sounds/win");
}

TEST_F(ShellTest, ThreeToastsAtOnceShowTheFirstAndDropTheOthers) {
    Toast::ShowMessage("satu", 3);
    Toast::ShowMessage("dua", 3);
    Toast::ShowMessage("tiga", 3);
    engine.RunFrame(kFrame);
    EXPECT_EQ(CExtension::GetText(Toast::instance->messageTransform), "satu");
    // The time covers one 3-second toast, its hide and a small margin. The queue is empty by then
    // and nothing is showing, so the two waiting messages were discarded without a turn. In the
    // next test the first toast lasts only 0.5 seconds and the one behind it does get shown.
    engine.Advance(3 + Toast::kHideSeconds + 0.1);
    EXPECT_FALSE(Toast::instance->isShowing);
    EXPECT_TRUE(Toast::instance->queue.empty());
}

TEST_F(ShellTest, AToastQueuedBehindAShortOneFollowsIt) {
    Toast::ShowMessage("satu", 0.5f);
    Toast::ShowMessage("dua", 1);
    // Stops just 0.05 seconds after the first toast is gone, well inside the second one's own
    // second on screen.
    engine.Advance(0.5 + Toast::kHideSeconds + 0.05);
    EXPECT_TRUE(Toast::instance->isShowing);
    EXPECT_EQ(CExtension::GetText(Toast::instance->messageTransform), "dua");
    engine.RunFrame(kFrame);
    // The box has been fitted to the text.
    EXPECT_GT(Toast::instance->backgroundTransform->size.x, 30);
}

TEST_F(ShellTest, ALongToastWrapsWithinTheScreenAndAShortOneStaysOnOneLine) {
    const struct {
        const char* message;
        bool wraps;
    } cases[] = {
        {"Koin ditambahkan", false},
        {"Progres tidak dapat disimpan: ruang penyimpanan penuh. Kosongkan sedikit ruang, lalu coba lagi.",
         true},
    };
    for (const auto& c : cases) {
        Toast::ShowMessage(c.message, 1);
        // The toast is measured after two frames, since the background gets its size from the text
        // only after the message has been set.
        engine.RunFrame(kFrame);
        engine.RunFrame(kFrame);
        engine::Node* text = Toast::instance->messageTransform;
        engine::Node* back = Toast::instance->backgroundTransform;
        SCOPED_TRACE(c.message);
        // The width of the text node tells the two layouts apart: it is positive only for a
        // message that has to wrap.
        EXPECT_EQ(text->size.x > 0, c.wraps);
        // The limit leaves the side margin free on both sides, and the extra 1 allows for
        // rounding.
        EXPECT_LE(back->size.x, engine.CanvasWidth() - 2 * Toast::kSideMargin + 1) << "edge to edge";
        const auto* label = text->GetComponent<engine::Text>();
        EXPECT_GE(back->size.y, label->GetWrappedHeight()) << "every line inside the toast";
        EXPECT_EQ(label->GetWrappedLineCount() > 1, c.wraps);
        // Waits until this toast has gone, otherwise the next message would queue behind it and
        // the measurements would be of the old text.
        engine.Advance(1 + Toast::kHideSeconds + 0.1);
    }
}

TEST_F(ShellTest, TimerRunsOnceAfterItsDelay) {
    auto* host = engine.GetSceneRoot()->AddComponent<Host>();
    engine.RunFrame(kFrame);
    int runs = 0;
    Timer::Schedule(host, 0.5f, [&runs] { ++runs; });
    EXPECT_EQ(Timer::behaviour, host);
    // The checks bracket the 0.5-second delay: no run at 0.45, one at 0.55, and still one at 1.55,
    // which shows that the task does not repeat.
    engine.Advance(0.45);
    EXPECT_EQ(runs, 0);
    engine.Advance(0.1);
    EXPECT_EQ(runs, 1);
    engine.Advance(1);
    EXPECT_EQ(runs, 1);
}

TEST_F(ShellTest, TimerTasksDieWithTheirHost) {
    engine::Node* a = engine::Node::Create("A");
    engine::Node* b = engine::Node::Create("B");
    auto* destroyed = a->AddComponent<Host>();
    auto* deactivated = b->AddComponent<Host>();
    engine.RunFrame(kFrame);
    int runs = 0;
    Timer::Schedule(destroyed, 0.2f, [&runs] { ++runs; });
    Timer::Schedule(deactivated, 0.2f, [&runs] { ++runs; });
    engine::Node::Destroy(a);
    b->SetActive(false);
    engine.Advance(0.5);
    // Switching the host back on must not revive its task. Both waits are longer than the
    // 0.2-second delay, so a task that was merely paused would run in the second one.
    b->SetActive(true);
    engine.Advance(0.5);
    EXPECT_EQ(runs, 0);
    // With no host there is nothing to tie the task to, and the returned id is 0.
    EXPECT_EQ(Timer::Schedule(nullptr, 0, [&runs] { ++runs; }), 0u);
}
