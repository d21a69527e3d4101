/*
 * Sounds the bell or a tone of a given pitch and length. MessageBeep and Beep each look first at a
 * hook of their own, which replaces the sound when set. Without one, MessageBeep rings the
 * toolkit's bell whatever the type, while Beep builds a WAVE image in memory, plays it
 * asynchronously and falls back to the bell if that fails.
 */
#include "controls/Beep.h"

#include <wx/sound.h>
#include <wx/utils.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace {

BeepHook& Hook() {
  static BeepHook hook;
  return hook;
}

ToneHook& TheToneHook() {
  static ToneHook hook;
  return hook;
}

void PutLE(std::vector<unsigned char>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// A RIFF/WAVE image of a sine tone: 16-bit mono at 22,050 Hz, faded in and
// out over 5 ms so that it does not click.
std::vector<unsigned char> MakeToneWave(UINT frequency, UINT duration) {
  constexpr std::uint32_t kRate = 22050;
  // Capped at 10 seconds, which bounds the buffer; 100 ms gives 2205 samples, so 4410 data bytes.
  const std::uint32_t samples =
      static_cast<std::uint32_t>(std::min<std::uint64_t>(duration, 10000) * kRate / 1000);
  const std::uint32_t dataBytes = samples * 2;
  std::vector<unsigned char> wave;
  wave.reserve(44 + dataBytes);
  for (char c : std::string("RIFF")) wave.push_back(static_cast<unsigned char>(c));
  // The RIFF size leaves out its own first 8 bytes: 44 of header less 8 is 36.
  PutLE(wave, 36 + dataBytes, 4);
  for (char c : std::string("WAVEfmt ")) wave.push_back(static_cast<unsigned char>(c));
  PutLE(wave, 16, 4);
  PutLE(wave, 1, 2);  // PCM
  PutLE(wave, 1, 2);  // mono
  PutLE(wave, kRate, 4);
  PutLE(wave, kRate * 2, 4);
  PutLE(wave, 2, 2);
  PutLE(wave, 16, 2);
  for (char c : std::string("data")) wave.push_back(static_cast<unsigned char>(c));
  PutLE(wave, dataBytes, 4);
  const double fade = kRate * 0.005;
  for (std::uint32_t i = 0; i < samples; ++i) {
    double gain = 1.0;
    if (i < fade) gain = i / fade;
    // Under 10 ms the two ramps overlap, and the lower gain wins.
    if (samples - i < fade) gain = std::min(gain, (samples - i) / fade);
    // Half scale keeps the peak near 16383, well within 16 bits.
    const double value = std::sin(2.0 * M_PI * frequency * i / kRate) * 0.5 * gain;
    PutLE(wave, static_cast<std::uint16_t>(static_cast<std::int16_t>(value * 32767)), 2);
  }
  return wave;
}

}  // namespace

void MessageBeep(UINT type) {
  if (Hook()) {
    Hook()(type);
    return;
  }
  wxBell();
}

void SetBeepHookForTest(BeepHook hook) { Hook() = std::move(hook); }

void Beep(UINT frequency, UINT duration) {
  if (TheToneHook()) {
    TheToneHook()(frequency, duration);
    return;
  }
#if wxUSE_SOUND
  // The sound plays on after the call returns: the last one is kept alive
  // until the next replaces it.
  static std::unique_ptr<wxSound> playing;
  if (frequency >= 37 && frequency <= 32767 && duration > 0) {
    const std::vector<unsigned char> wave = MakeToneWave(frequency, duration);
    auto sound = std::make_unique<wxSound>();
    if (sound->Create(wave.size(), wave.data()) && sound->IsOk()) {
      // Stopped before Play, since wxSound::Stop is static and would silence the new tone too.
      if (playing) playing->Stop();
      if (sound->Play(wxSOUND_ASYNC)) {
        playing = std::move(sound);
        return;
      }
    }
  }
#endif
  wxBell();
}

void SetToneHookForTest(ToneHook hook) { TheToneHook() = std::move(hook); }
