#include <SDL.h>

#include "engine/audio/audio_output.h"

namespace engine {
namespace {

// The default SDL sound device, fed by a voice mixer from SDL's audio thread.
class SdlAudioOutput final : public AudioOutput {
 public:
  explicit SdlAudioOutput(int rate) : mixer_(rate) {}
  ~SdlAudioOutput() override {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool Open(std::string& error) {
    SDL_AudioSpec want{};
    want.freq = mixer_.OutputRate();
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = &SdlAudioOutput::Fill;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts our mono float stream to whatever the device wants.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
      error = SDL_GetError();
      return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

  void Submit(const std::vector<Voice>& voices) override { mixer_.SetVoices(voices); }

 private:
  static void Fill(void* self, Uint8* stream, int length) {
    auto* output = static_cast<SdlAudioOutput*>(self);
    output->mixer_.Render(reinterpret_cast<float*>(stream), length / static_cast<int>(sizeof(float)));
  }

  VoiceMixer mixer_;
  SDL_AudioDeviceID device_ = 0;
};

}  // namespace

std::unique_ptr<AudioOutput> OpenSdlAudioOutput(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  auto output = std::make_unique<SdlAudioOutput>(44100);
  if (!output->Open(error)) return nullptr;  // the destructor quits the subsystem again
  return output;
}

}  // namespace engine
