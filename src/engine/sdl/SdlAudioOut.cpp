/*
 * Plays 16-bit mono samples on SDL_mixer channels. Load brings the samples to the device's rate,
 * keeps them in a map entry and wraps them in a chunk pointing at that memory; PlayClip and
 * PlayMusic look the entry up and start it on its channel. The chunk borrows the samples, so they
 * must neither move nor go away while it exists. PlayMusic is remembered in wanted, so it may come
 * before or after the Load of its track.
 */
#include "engine/sdl/SdlAudioOut.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <stdexcept>

namespace mino {

namespace {

// Adding 0.5 before the cast rounds to the nearest step: 0.7 gives 89.6 + 0.5 = 90.1, so 90 of
// 128.
int MixVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME + 0.5f); }

// Our samples at the device's rate; SDL resamples when they were made at another.
std::vector<int16_t> AtRate(std::span<const int16_t> pcm, int from, int to) {
  std::vector<int16_t> out(pcm.begin(), pcm.end());
  if (from == to || pcm.empty()) return out;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, from, AUDIO_S16SYS, 1, to) <= 0) return out;
  cvt.len = static_cast<int>(pcm.size() * sizeof(int16_t));
  // SDL converts in place, so the buffer needs room for the largest intermediate size: 1000
  // samples are 2000 bytes, and a len_mult of 2 makes that 2001 samples. It is cut to the real
  // length afterwards.
  out.resize(static_cast<size_t>(cvt.len) * cvt.len_mult / sizeof(int16_t) + 1);
  cvt.buf = reinterpret_cast<Uint8*>(out.data());
  if (SDL_ConvertAudio(&cvt) != 0) return std::vector<int16_t>(pcm.begin(), pcm.end());
  out.resize(static_cast<size_t>(cvt.len_cvt) / sizeof(int16_t));
  return out;
}

}  // namespace

SdlAudioOut::SdlAudioOut(int sampleRate) : sampleRate(sampleRate) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) throw std::runtime_error(SDL_GetError());
  // No format changes allowed: SDL converts our 16-bit mono for the hardware itself.
  if (Mix_OpenAudioDevice(sampleRate, AUDIO_S16SYS, 1, 512, nullptr, 0) != 0) {
    // Copied first, because the shutdown call below may replace SDL's current error text.
    const std::string error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    throw std::runtime_error(error);
  }
  Mix_AllocateChannels(channelCount);
  // The music and restarting channels are never handed out to the overlapping clips.
  Mix_ReserveChannels(restartingChannel + 1);
  // Music channels start silent, so a track is heard only after SetMusicVolume raises its channel.
  for (int c = 0; c < musicChannels; ++c) Mix_Volume(c, 0);
}

SdlAudioOut::~SdlAudioOut() {
  Mix_HaltChannel(-1);
  for (auto& [id, sound] : clips) Free(sound);
  for (auto& [id, sound] : tracks) Free(sound);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOut::Free(Sound& sound) {
  if (sound.chunk) Mix_FreeChunk(sound.chunk);
  sound.chunk = nullptr;
}

SdlAudioOut::Sound* SdlAudioOut::Find(std::map<int, Sound>& sounds, int id) {
  auto it = sounds.find(id);
  return it == sounds.end() || !it->second.chunk ? nullptr : &it->second;
}

void SdlAudioOut::Load(int id, std::span<const int16_t> pcm, int rate, SoundKind kind) {
  const bool music = kind == SoundKind::musicTrack;
  if (music && (id < 0 || id >= musicChannels)) return;
  Sound& sound = (music ? tracks : clips)[id];
  if (sound.chunk) {
    Mix_HaltChannel(music ? id : -1);  // a chunk must not be freed while a channel plays it
    Free(sound);
  }
  sound.pcm = AtRate(pcm, rate, sampleRate);
  // With -1 the mixer picks a free unreserved channel at play time.
  sound.channel = music ? id : kind == SoundKind::restartingClip ? restartingChannel : -1;
  sound.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(sound.pcm.data()),
                                  static_cast<Uint32>(sound.pcm.size() * sizeof(int16_t)));
  if (music && wanted[id]) PlayMusic(id);
}

void SdlAudioOut::PlayClip(int clip, float volume) {
  Sound* sound = Find(clips, clip);
  if (!sound) return;
  const int channel = Mix_PlayChannel(sound->channel, sound->chunk, 0);
  // A channel keeps its volume from the previous clip, so it is set on each play; a negative
  // channel means the clip could not start.
  if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

void SdlAudioOut::PlayMusic(int track) {
  if (track < 0 || track >= musicChannels) return;
  wanted[track] = true;
  if (Sound* sound = Find(tracks, track)) Mix_PlayChannel(track, sound->chunk, -1);
}

void SdlAudioOut::StopMusic(int track) {
  if (track < 0 || track >= musicChannels) return;
  wanted[track] = false;
  Mix_HaltChannel(track);
}

void SdlAudioOut::SetMusicVolume(int track, float volume) {
  if (track >= 0 && track < musicChannels) Mix_Volume(track, MixVolume(volume));
}

bool SdlAudioOut::IsTrackPlaying(int track) const {
  return track >= 0 && track < musicChannels && Mix_Playing(track) != 0;
}

}  // namespace mino
