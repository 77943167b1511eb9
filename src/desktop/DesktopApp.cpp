#include "desktop/DesktopApp.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "desktop/AssetFiles.h"
#include "desktop/DesktopBrowser.h"
#include "desktop/FrameStats.h"
#include "desktop/InputReplay.h"
#include "desktop/KeyMap.h"
#include "desktop/OffscreenTarget.h"
#include "desktop/QuitSignal.h"
#include "desktop/Renderer.h"
#include "desktop/SdlAudio.h"
#include "desktop/ShownFrame.h"
#include "desktop/WindowInput.h"
#include "desktop/WindowPlace.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/audio/SilentAudio.h"
#include "platform/input/Input.h"
#include "platform/store/PrefStore.h"

namespace desktop {
namespace {

constexpr double kFrameMilliseconds = 1000.0 / 60;
// Room kept for a window manager's title bar when a window is fitted to a screen before it has one.
constexpr int kTitleBarAllowance = 32;

// How a run sounds: through the sound card, through SDL's dummy device (the sound code runs, nobody
// hears it), or not at all.
enum class Sound { Heard, Unheard, Off };

// The libraries every mode needs, and the services installed for the game while it runs.
class Media {
  public:
    explicit Media(Sound sound) {
        if (TTF_Init() != 0)
            engine::Log::Error(std::string("Fonts unavailable: ") + TTF_GetError());
        // Unheard, a clip is decoded when first played and the device's buffer is short, so that a
        // replay neither waits for a decoder nor for the device at the end.
        if (sound == Sound::Unheard && _audio.Open(256))
            engine::AudioBackend::Set(&_audio);
        // Heard, the device opens once the first frame is on screen (OpenSound): opening it takes tens
        // of milliseconds, over a hundred while the sound system looks for a card that is not there.
        // Until then the silent backend keeps the music asked for.
        if (sound == Sound::Heard) {
            _soundWaits = true;
            engine::AudioBackend::Set(&_beforeSound);
        }
        engine::Browser::Set(&_browser);
    }
    // Opens the sound device beside the frames, once the first one is on screen, and plays on with it
    // from the next frame after it is open: opening takes tens of milliseconds, over a hundred where the
    // sound system looks for a card that is not there, and no frame waits for that. Without a device the
    // silent backend stays.
    void OpenSound() {
        if (_soundWaits && !_opener.joinable())
            _opener = std::thread([this] {
                _openedWell = _audio.Open(SdlAudio::kBufferFrames);
                _openEnded = true;
            });
        if (!_opener.joinable() || !_openEnded)
            return;
        _opener.join();
        _soundWaits = false;
        if (!_openedWell)
            return;
        PreloadSounds();
        _audio.TakeOver(_beforeSound);
        engine::AudioBackend::Set(&_audio);
    }
    ~Media() {
        if (_opener.joinable())
            _opener.join();
        engine::Browser::Set(nullptr);
        engine::AudioBackend::Set(nullptr);
        engine::TextMetrics::Set(nullptr);
        TTF_Quit();
    }

  private:
    // Effects are decoded beside the first frames, so that the first tap sounds at once.
    void PreloadSounds() {
        std::vector<std::string> clips;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(AssetDir() + "/sounds", error))
            clips.push_back("sounds/" + entry.path().stem().string());
        _audio.PreloadEffects(std::move(clips));
    }

    SdlAudio _audio;
    engine::SilentAudio _beforeSound;
    bool _soundWaits = false;
    std::thread _opener;                  // opening the device; only it touches _audio meanwhile
    bool _openedWell = false;             // the opener's, read after it ended
    std::atomic<bool> _openEnded{false};  // set by the opener last
    DesktopBrowser _browser;
};

// `build` is the CPU time up to the present call: the scene's frame and the draw calls, without the
// driver's work of putting the picture on the screen.
void PrintBench(const FrameStats& build, const FrameStats& cpu, const FrameStats& wall, int width, int height,
                const char* renderer, int drawCalls) {
    std::printf("bench-frames: %zu frames at %dx%d pixels, renderer %s\n", cpu.Count(), width, height,
                renderer);
    std::printf("  draw calls in the last frame: %d\n", drawCalls);
    auto line = [](const char* what, const FrameStats& stats) {
        std::printf("  %-15s median %.3f ms, 99th percentile %.3f ms, worst %.3f ms\n", what, stats.Median(),
                    stats.Percentile(99), stats.Percentile(100));
    };
    line("CPU to submit:", build);
    line("CPU per frame:", cpu);
    line("wall per frame:", wall);
}

// What the window's renderer drew, read back before it is presented (GL and software alike).
void SaveWindowPicture(SDL_Renderer* renderer, const std::string& path) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    bool ok = picture && SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, picture->pixels,
                                              picture->pitch) == 0;
    if (!ok)
        engine::Log::Error("Could not write \"" + path + "\": " + SDL_GetError());
    else
        OffscreenTarget::SavePng(picture, path);
    SDL_FreeSurface(picture);
}

void TraceFrame(const Options& options, int frame) {
    if (options.traceFrames) {
        std::printf("frame %d\n", frame);
        std::fflush(stdout);
    }
}

engine::Result<engine::InputRecording> ReadRecording(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return engine::Result<engine::InputRecording>::Fail("cannot read the recording " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return engine::InputRecording::Parse(text.str());
}

// The window as it was left, unless the command line names a size.
WindowPlace StartPlace(const Options& options) {
    WindowPlace place;
    place.width = options.width;
    place.height = options.height;
    if (options.sizeGiven)
        return place;
    return WindowPlace::Load(engine::PrefStore::Main()).value_or(place);
}

// The free area of every screen there is now (SDL is running).
std::vector<WindowPlace::Area> Screens() {
    std::vector<WindowPlace::Area> screens;
    for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
        SDL_Rect bounds;
        if (SDL_GetDisplayUsableBounds(d, &bounds) == 0 && bounds.w > 0 && bounds.h > 0)
            screens.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
    }
    return screens;
}

// A portrait window keeps at least 360 x 640, a landscape one 640 x 360.
void KeepMinimumSize(SDL_Window* window) {
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    WindowPlace::Size least = WindowPlace::MinimumFor(width, height);
    int oldWidth = 0, oldHeight = 0;
    SDL_GetWindowMinimumSize(window, &oldWidth, &oldHeight);
    if (oldWidth != least.width || oldHeight != least.height)
        SDL_SetWindowMinimumSize(window, least.width, least.height);
}

// The windowed size and position, kept while the window is not fullscreen (fullscreen keeps the
// window it came from).
void FollowWindow(SDL_Window* window, WindowPlace& place) {
    KeepMinimumSize(window);
    if ((SDL_GetWindowFlags(window) &
         (SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) != 0)
        return;
    SDL_GetWindowSize(window, &place.width, &place.height);
    // A window is placed by its frame's corner, but SDL tells where the game's area is: kept as
    // the area, the window would open a title bar lower at every start.
    int x = 0, y = 0, top = 0, left = 0;
    SDL_GetWindowPosition(window, &x, &y);
    if (SDL_GetWindowBordersSize(window, &top, &left, nullptr, nullptr) != 0)
        top = left = 0;
    place.x = x - left;
    place.y = y - top;
}

// The game's mark, drawn: a letter wheel (an orange disc, a cream ring of letter dots).
void SetWindowIcon(SDL_Window* window) {
    constexpr int kSize = 64;
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
    if (!icon)
        return;
    const float c = (kSize - 1) / 2.f;
    auto* pixels = static_cast<Uint32*>(icon->pixels);
    const Uint32 clear = SDL_MapRGBA(icon->format, 0, 0, 0, 0),
                 orange = SDL_MapRGBA(icon->format, 255, 148, 64, 255),
                 cream = SDL_MapRGBA(icon->format, 255, 247, 232, 255),
                 ink = SDL_MapRGBA(icon->format, 58, 46, 74, 255);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float dx = x - c, dy = y - c, r = std::sqrt(dx * dx + dy * dy);
            Uint32 colour = r <= c ? orange : clear;
            for (int k = 0; k < 6; ++k) {
                const float a = static_cast<float>(k) * 3.14159265f / 3, lx = c + 19 * std::cos(a),
                            ly = c + 19 * std::sin(a);
                if ((x - lx) * (x - lx) + (y - ly) * (y - ly) <= 36)
                    colour = cream;
            }
            if (r <= 6)
                colour = ink;
            pixels[y * icon->pitch / 4 + x] = colour;
        }
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

// The hand over what can be clicked, the arrow elsewhere; SDL's cursors are made once.
class HandCursor {
  public:
    HandCursor()
        : _hand(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND)),
          _arrow(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW)) {}
    ~HandCursor() {
        if (_hand)
            SDL_FreeCursor(_hand);
        if (_arrow)
            SDL_FreeCursor(_arrow);
    }
    HandCursor(const HandCursor&) = delete;
    HandCursor& operator=(const HandCursor&) = delete;
    void Show(bool hand) {
        if (hand == _showingHand || !_hand || !_arrow)
            return;
        _showingHand = hand;
        SDL_SetCursor(hand ? _hand : _arrow);
    }

  private:
    SDL_Cursor* _hand;
    SDL_Cursor* _arrow;
    bool _showingHand = false;
};

// Desktop fullscreen: the same layout, scaled to the screen. Leaving it, SDL gives back the window's
// size but not a maximised state, so a window that was maximised is maximised again.
void ToggleFullscreen(SDL_Window* window, bool& wasMaximised) {
    const Uint32 flags = SDL_GetWindowFlags(window);
    const bool full = (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (!full)
        wasMaximised = (flags & SDL_WINDOW_MAXIMIZED) != 0;
    if (SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        engine::Log::Error(std::string("Fullscreen unavailable: ") + SDL_GetError());
        return;
    }
    if (full && wasMaximised)
        SDL_MaximizeWindow(window);
}

// The window's SDL resources, let go in order however the run ends.
struct Window {
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window() {
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (window)
            SDL_DestroyWindow(window);
        SDL_Quit();
    }
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool vsync = false;
    std::string rendererName;
};

// SDL with a window at `place`, fitted to the screens there are, and a renderer in it; nullptr,
// told on standard error, when there is no display to open one on.
std::unique_ptr<Window> OpenWindow(WindowPlace& place, bool fitToScreens, bool bench) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr,
                     "sarumpa: no display to open the game's window (%s).\n"
                     "  Use --screenshot FILE to render a frame without a display.\n",
                     SDL_GetError());
        return nullptr;
    }
    auto opened = std::make_unique<Window>();
    // Without a display SDL may settle on its offscreen driver: a window nobody sees is no game.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!bench && (driver == "offscreen" || driver == "dummy")) {
        std::fprintf(stderr,
                     "sarumpa: no display to open the game's window (only SDL's %s driver).\n"
                     "  Use --screenshot FILE to render a frame without a display.\n",
                     driver.c_str());
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // A kept place is fitted to the screens; a size asked for on the command line, or a window on
    // a driver without a screen, opens as asked.
    if (fitToScreens && driver != "offscreen" && driver != "dummy")
        place = place.FitTo(Screens(), kTitleBarAllowance);
    // A fullscreen start opens fullscreen, rather than as a window that then fills the screen; the
    // size and place given are the window it leaves fullscreen for.
    const Uint32 windowFlags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                               (place.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    opened->window =
        SDL_CreateWindow("Sarumpa", place.x.value_or(SDL_WINDOWPOS_CENTERED),
                         place.y.value_or(SDL_WINDOWPOS_CENTERED), place.width, place.height, windowFlags);
    if (!opened->window) {
        std::fprintf(stderr, "sarumpa: cannot open a window (%s).\n", SDL_GetError());
        return nullptr;
    }
    KeepMinimumSize(opened->window);
    SetWindowIcon(opened->window);
    Uint32 flags = SDL_RENDERER_ACCELERATED | (bench ? 0 : SDL_RENDERER_PRESENTVSYNC);
    opened->renderer = SDL_CreateRenderer(opened->window, -1, flags);
    if (!opened->renderer)
        opened->renderer = SDL_CreateRenderer(opened->window, -1, SDL_RENDERER_SOFTWARE);
    if (!opened->renderer) {
        std::fprintf(stderr, "sarumpa: cannot draw in the window (%s).\n", SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(opened->renderer, &info);
    opened->vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    opened->rendererName = info.name ? info.name : "";
    engine::Log::Info("Renderer: " + opened->rendererName + (opened->vsync ? " with vsync" : ""));
    return opened;
}

}  // namespace

void DesktopApp::ShowMessage(const std::string& title, const std::string& text) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), nullptr);
}

int DesktopApp::Run(const Options& options) {
    // The game's own handlers (QuitSignal) serve every loop; SDL's would only post a quit event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (!options.screenshot.empty() || options.headless)
        return RunOffscreen(options);
    return RunWindow(options);
}

engine::Result<std::unique_ptr<FrameSource>> DesktopApp::MakeSource(const Options& options) {
    using R = engine::Result<std::unique_ptr<FrameSource>>;
    _replay = nullptr;
    if (!options.replay.empty()) {
        auto recording = ReadRecording(options.replay);
        if (!recording)
            return R::Fail(recording.error());
        engine::Random::Shared().Seed(recording.value().seed);
        if (recording.value().clock > 0 && onReplayClock)
            onReplayClock(recording.value().clock);
        auto replay = std::make_unique<ReplaySource>(
            MakeScene(options.scene, registerScenes), std::move(recording.value()),
            [this](FrameSource& inner, bool paused) { Pause(inner, paused); });
        _replay = replay.get();
        return R::Ok(std::move(replay));
    }
    if (!options.record.empty()) {
        const auto seed =
            static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        auto recorder = std::make_unique<engine::InputRecorder>();
        if (auto opened = recorder->Open(options.record, seed, std::time(nullptr)); !opened)
            return R::Fail(opened.error());
        engine::Random::Shared().Seed(seed);
        return R::Ok(
            std::make_unique<RecordingSource>(MakeScene(options.scene, registerScenes), std::move(recorder)));
    }
    return R::Ok(MakeScene(options.scene, registerScenes));
}

void DesktopApp::Pause(FrameSource& source, bool paused) {
    if (paused == _paused)
        return;
    _paused = paused;
    source.OnPause(paused);
    if (paused && onSaveRequested)
        onSaveRequested();
}

int DesktopApp::RunOffscreen(const Options& options) {
    double start = WallMilliseconds();
    // No display and no sound card are needed. A replay plays its clips on the dummy audio driver, so
    // that the sound code runs as in play; a screenshot has no sound to play, and closing even the
    // dummy device waits for its thread.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    SDL_Init(0);
    {
        Media media(options.replay.empty() ? Sound::Off : Sound::Unheard);
        OffscreenTarget target(options.width, options.height);
        if (!target.Ok()) {
            std::fprintf(stderr, "sarumpa: cannot create an offscreen image of %dx%d\n", options.width,
                         options.height);
            SDL_Quit();
            return 1;
        }
        Renderer renderer(target.Renderer(), target.Surface());
        engine::TextMetrics::Set(&renderer.Metrics());
        auto made = MakeSource(options);
        if (!made) {
            std::fprintf(stderr, "sarumpa: %s\n", made.error().c_str());
            SDL_Quit();
            return 1;
        }
        std::unique_ptr<FrameSource> source = std::move(made.value());
        CanvasView view = CanvasView::Fit(options.width, options.height);
        engine::DrawList list;
        list.canvasWidth = view.canvasWidth;
        list.canvasHeight = view.canvasHeight;
        int frames = options.benchFrames > 0 ? options.benchFrames : options.frames;
        if (_replay)
            frames = static_cast<int>(_replay->FramesLeft());
        // A replay is timed over its last frames: those before them bring the screen into motion.
        const int firstTimed = std::max(0, frames - options.benchFrames);
        FrameStats build(options.benchFrames > 0), cpu(options.benchFrames > 0),
            wall(options.benchFrames > 0);
        int played = 0;
        for (int frame = 0; frame < frames && !QuitSignal::Received(); ++frame, ++played) {
            double cpuStart = ThreadCpuMilliseconds(), wallStart = WallMilliseconds();
            source->Frame(static_cast<float>(kFrameMilliseconds / 1000), list);
            renderer.Draw(list);
            const double built = ThreadCpuMilliseconds() - cpuStart;
            SDL_RenderPresent(target.Renderer());
            if (frame >= firstTimed) {
                build.Add(built);
                cpu.Add(ThreadCpuMilliseconds() - cpuStart);
                wall.Add(WallMilliseconds() - wallStart);
            }
            if (frame == 0) {
                engine::Log::Info("First frame drawn " + std::to_string(WallMilliseconds() - start) +
                                  " ms after start");
                if (onFirstFrameShown)
                    onFirstFrameShown();
            }
            TraceFrame(options, frame + 1);
        }
        // A run cut short by a signal writes no picture: it would not show the frame asked for.
        int signal = QuitSignal::Received();
        bool saved = signal == 0 && (options.screenshot.empty() || target.SavePng(options.screenshot));
        if (options.benchFrames > 0)
            PrintBench(build, cpu, wall, options.width, options.height, "software (offscreen)",
                       renderer.DrawCalls());
        // A replay ends where its session did: what that session saved is all there is.
        if (onSaveRequested && !_replay)
            onSaveRequested();
        if (signal != 0) {
            std::fprintf(stderr, "sarumpa: stopped by signal %d after %d frames\n", signal, played);
            SDL_Quit();
            return 128 + signal;
        }
        if (!saved) {
            SDL_Quit();
            return 1;
        }
    }
    SDL_Quit();
    return 0;
}

int DesktopApp::RunWindow(const Options& options) {
    bool bench = options.benchFrames > 0;
    WindowPlace place = StartPlace(options);
    std::unique_ptr<Window> opened = OpenWindow(place, !options.sizeGiven, bench);
    if (!opened)
        return 2;
    SDL_Window* window = opened->window;
    SDL_Renderer* sdlRenderer = opened->renderer;
    const bool vsync = opened->vsync;
    {
        Media media(bench ? Sound::Off : Sound::Heard);
        Renderer renderer(sdlRenderer);
        engine::TextMetrics::Set(&renderer.Metrics());
        auto made = MakeSource(options);
        if (!made) {
            std::fprintf(stderr, "sarumpa: %s\n", made.error().c_str());
            return 1;
        }
        std::unique_ptr<FrameSource> source = std::move(made.value());
        engine::DrawList list;
        ShownFrame shown;
        HandCursor cursor;
        FrameStats build(bench), cpu(bench), wall(bench);
        bool running = true;
        bool touching = false;
        bool maximisedBeforeFullscreen = false;
        double last = WallMilliseconds();
        int frames = 0;
        int pixelWidth = 1, pixelHeight = 1;
        while (running && !QuitSignal::Received()) {
            double cpuStart = ThreadCpuMilliseconds(), wallStart = WallMilliseconds();
            int windowWidth = 1, windowHeight = 1;
            SDL_GetWindowSize(window, &windowWidth, &windowHeight);
            SDL_GetRendererOutputSize(sdlRenderer, &pixelWidth, &pixelHeight);
            CanvasView view = CanvasView::Fit(pixelWidth, pixelHeight);
            float toPixelX = static_cast<float>(pixelWidth) / std::max(windowWidth, 1);
            float toPixelY = static_cast<float>(pixelHeight) / std::max(windowHeight, 1);
            auto apply = [&](const WindowInput& input) {
                using Kind = WindowInput::Kind;
                switch (input.kind) {
                    case Kind::Quit:
                        running = false;
                        break;
                    case Kind::Pause:
                    case Kind::Resume:
                        Pause(*source, input.kind == Kind::Pause);
                        break;
                    case Kind::Pointer:
                        source->OnPointer(
                            {input.pointer, view.ToCanvas(input.at.x * toPixelX, input.at.y * toPixelY)});
                        break;
                    case Kind::Hover:
                        source->OnHover(view.ToCanvas(input.at.x * toPixelX, input.at.y * toPixelY));
                        break;
                    case Kind::HoverGone:
                        source->OnHover(std::nullopt);
                        break;
                    case Kind::Key:
                        source->OnKey(input.key);
                        break;
                    case Kind::Back:
                        source->OnBackKey();
                        break;
                    case Kind::ToggleFullscreen:
                        ToggleFullscreen(window, maximisedBeforeFullscreen);
                        break;
                    case Kind::WindowChanged:
                        shown.Invalidate();
                        break;
                    case Kind::WindowPlaced:
                        FollowWindow(window, place);
                        break;
                    case Kind::Hidden:
                        // A hidden window may be closed by the session without a word.
                        if (onSaveRequested)
                            onSaveRequested();
                        break;
                }
            };
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
                for (const WindowInput& input : ReadEvent(event, windowWidth, windowHeight, touching))
                    apply(input);
            }
            if (!running || source->WantsToQuit())
                break;
            double now = WallMilliseconds();
            float dt = bench ? static_cast<float>(kFrameMilliseconds / 1000)
                             : static_cast<float>(std::min(now - last, 100.0) / 1000);
            last = now;
            list.canvasWidth = view.canvasWidth;
            list.canvasHeight = view.canvasHeight;
            source->Frame(dt, list);
            cursor.Show(source->WantsHandCursor());
            // A picture already on screen is not drawn again.
            const bool fresh = bench || shown.IsNew(list);
            if (fresh) {
                renderer.Draw(list);
                build.Add(ThreadCpuMilliseconds() - cpuStart);
                if (bench && frames + 1 >= options.benchFrames && !options.benchShot.empty())
                    SaveWindowPicture(sdlRenderer, options.benchShot);
                SDL_RenderPresent(sdlRenderer);
                cpu.Add(ThreadCpuMilliseconds() - cpuStart);
                wall.Add(WallMilliseconds() - wallStart);
                shown.Shown(list);
                if (options.traceFrames)
                    std::printf("present %d\n", shown.Presents());
                if (shown.Presents() == 1 && onFirstFrameShown)
                    onFirstFrameShown();
            }
            ++frames;
            TraceFrame(options, frames);
            if (shown.Presents() > 0)
                media.OpenSound();
            if (bench && frames >= options.benchFrames)
                break;
            // Without vsync, keep to 60 frames a second; with nothing presented, wait for the
            // frame's time unless input comes first.
            double spent = WallMilliseconds() - wallStart;
            if (!bench && (!vsync || !fresh) && spent < kFrameMilliseconds) {
                auto rest = static_cast<int>(kFrameMilliseconds - spent);
                if (fresh)
                    SDL_Delay(static_cast<Uint32>(rest));
                else
                    SDL_WaitEventTimeout(nullptr, rest);
            }
        }
        engine::Log::Info("Window closed after " + std::to_string(frames) + " frames, " +
                          std::to_string(shown.Presents()) + " presented");
        if (bench)
            PrintBench(build, cpu, wall, pixelWidth, pixelHeight, opened->rendererName.c_str(),
                       renderer.DrawCalls());
        // Closing the window is the game pausing, then quitting; a signal closes it too. Saved, the
        // window goes at once: the sound device's thread and the rest are let go unseen. The window's
        // place is saved with the rest.
        place.fullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        place.Store(engine::PrefStore::Main());
        Pause(*source, true);
        SDL_HideWindow(window);
    }
    opened.reset();
    int signal = QuitSignal::Received();
    if (bench && signal != 0) {
        std::fprintf(stderr, "sarumpa: stopped by signal %d\n", signal);
        return 128 + signal;
    }
    return 0;
}

}  // namespace desktop
