#pragma once
// A player of clips, as a screen object holds one: a clip to play or loop, a volume and a mute switch
// that apply at once to what this player has started. A music player uses the one music stream; an
// effects player uses effect voices (one-shots overlap).
#include <string>
#include <vector>

namespace engine {

class AudioSource {
  public:
    enum class Output { Effects, Music };

    explicit AudioSource(Output output = Output::Effects) : _output(output) {}
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    std::string clip;  // asset name, e.g. "music/main0"
    bool loop = false;

    // Starts `clip` from the beginning (replacing what Play started before).
    void Play();
    void Stop();
    // Plays `oneShot` once over whatever is playing, at volume * volumeScale.
    void PlayOneShot(const std::string& oneShot, float volumeScale = 1);
    // True while the clip started by Play (or a one-shot) is still sounding.
    bool IsPlaying() const;

    float Volume() const { return _volume; }
    void SetVolume(float volume);
    bool Mute() const { return _mute; }
    void SetMute(bool mute);

  private:
    float Effective(float scale = 1) const { return _mute ? 0.f : _volume * scale; }
    void PruneVoices();

    Output _output;
    float _volume = 1;
    bool _mute = false;
    bool _musicStarted = false;
    int _voice = -1;
    struct OneShot {
        int voice;
        float scale;
    };
    std::vector<OneShot> _oneShots;
};

}  // namespace engine
