/*
 * Builds the game's music and effects as 16-bit samples. ScoreOf turns a song's text rows into one
 * list of timed notes: PlayBar adds the accompaniment of each chord's bar, then PlayMelody adds
 * the tune over the whole song. Track and Clip hand their notes to a Synthesiser and return what
 * Finish gives. The chord row has one chord a bar and so sets the length of a track, and the
 * melody must fill exactly that many bars. Unreadable note names and a melody of the wrong length
 * throw std::logic_error.
 */
#include "services/SoundBook.h"

#include <algorithm>
#include <array>
#include <sstream>
#include <stdexcept>

#include "services/Synthesiser.h"

namespace mino {

namespace {

using Note = Synthesiser::Note;
using Wave = Synthesiser::Wave;
using Envelope = Synthesiser::Envelope;

// A looping song as a pattern table: one chord per bar, a melody row of `stepsPerBar` steps per
// bar ("E5" a new note, "." holds it, "-" rests), and per-bar rows for bass ("R" root, "O" its
// octave, "F" its fifth) and drums ("k" kick, "s" snare, "h" hat), repeated every bar.
struct Song {
  const char* name;
  double bpm;
  int stepsPerBar;
  const char* chords;
  const char* melody;
  Note lead;
  const char* bass;
  float bassLevel;
  int arpPerBar;  // arpeggio notes per bar over the chord; 0 for none
  Note arp;
  float padLevel;  // held chord tones under each bar; 0 for none
  const char* drums;
  float drumLevel;
};

// MIDI number of a name made of a letter, an optional # or b, and one octave digit. C4 is 12 * (4
// + 1) + 0 = 60, G#4 is 60 + 7 + 1 = 68 and Bb4 is 60 + 11 - 1 = 70. A first letter outside A to G
// or a missing octave throws.
int NoteFromName(const std::string& name) {
  // Semitones above C, indexed by letter from A; A and B are 9 and 11 because an octave starts at
  // C.
  static constexpr std::array<int, 7> letters = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.empty() || name[0] < 'A' || name[0] > 'G') throw std::logic_error("bad note " + name);
  int pitch = letters[name[0] - 'A'];
  size_t i = 1;
  if (i < name.size() && name[i] == '#') pitch += 1, ++i;
  else if (i < name.size() && name[i] == 'b') pitch -= 1, ++i;
  if (i >= name.size()) throw std::logic_error("bad note " + name);
  return 12 * (name[i] - '0' + 1) + pitch;
}

// Root (MIDI, octave 3) and its triad's intervals of a chord symbol such as "Am", "Bb" or "F#".
struct Chord {
  int root;
  std::array<int, 3> tones;
};

// A trailing m marks a minor triad and is cut off before the root is read. "Am" gives root A3 = 57
// with 0, 3, 7, so the notes 57, 60, 64; "Bb" gives root 58 with 0, 4, 7, so 58, 62, 65.
Chord ChordFromName(const std::string& name) {
  const bool minor = name.size() > 1 && name.back() == 'm';
  const std::string root = minor ? name.substr(0, name.size() - 1) : name;
  return {NoteFromName(root + "3"), minor ? std::array<int, 3>{0, 3, 7} : std::array<int, 3>{0, 4, 7}};
}

// The words of a row; bar lines "|" only help the eye.
std::vector<std::string> Words(const char* text) {
  std::string spaced(text);
  // Replaced by a space, not removed: where two string literals of a melody join as |E5, the bar
  // line is what parts the words.
  std::replace(spaced.begin(), spaced.end(), '|', ' ');
  std::istringstream in(spaced);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Takes the note by value, so a song's lead and arp stay unchanged as templates; only start,
// length and frequency are filled in.
Note At(Note note, double start, double length, int midi) {
  note.start = start;
  note.length = length;
  note.frequency = Synthesiser::MidiFrequency(midi);
  return note;
}

void PlayMelody(std::vector<Note>& notes, const Song& song, double step, size_t bars) {
  const std::vector<std::string> steps = Words(song.melody);
  // The gameover song has 8 chords of 8 steps, so its melody needs 64 words. A slip in the table
  // stops here instead of shifting the tune against the chords.
  if (steps.size() != bars * song.stepsPerBar)
    throw std::logic_error(std::string("the melody of ") + song.name + " does not fill its bars");
  for (size_t i = 0; i < steps.size(); ++i) {
    if (steps[i] == "." || steps[i] == "-") continue;
    // Counts the note's own step and the dots after it, across bar lines too. D5 in "D5 . - ."
    // gets 2 steps; the dot after the rest stays silent.
    size_t held = 1;
    while (i + held < steps.size() && steps[i + held] == ".") ++held;
    // Sounding for 0.92 of its steps parts a note from the next. Two steps of 0.5 s in the
    // gameover song last 0.92 s.
    notes.push_back(At(song.lead, i * step, held * step * 0.92, NoteFromName(steps[i])));
  }
}

void PlayBar(std::vector<Note>& notes, const Song& song, const Chord& chord, double barStart, double step) {
  const int bass = chord.root - 12;
  for (int s = 0; song.bass[s]; ++s) {
    const char c = song.bass[s];
    if (c == '.') continue;
    const int midi = bass + (c == 'O' ? 12 : c == 'F' ? 7 : 0);
    Note n{.wave = Wave::triangle, .level = song.bassLevel, .envelope = {0.004f, 0.08f, 0.8f, 0.05f}};
    notes.push_back(At(n, barStart + s * step, step * 0.85, midi));
  }
  const double barLength = step * song.stepsPerBar;
  // Chord tones go up and back in fours, every second four an octave higher. On C, root 48, eight
  // notes are 60, 64, 67, 64, 72, 76, 79, 76.
  static constexpr std::array<int, 4> arpOrder = {0, 1, 2, 1};
  for (int a = 0; a < song.arpPerBar; ++a) {
    const int tone = chord.tones[arpOrder[a % 4]] + (a % 8 >= 4 ? 12 : 0);
    // Reached only when arpPerBar is above 0, so a song without an arpeggio never divides by it.
    const double each = barLength / song.arpPerBar;
    notes.push_back(At(song.arp, barStart + a * each, each * 0.6, chord.root + 12 + tone));
  }
  if (song.padLevel > 0)
    for (int tone : chord.tones) {
      Note pad{.wave = Wave::square, .duty = 0.5f, .level = song.padLevel, .envelope = {0.6f, 0.8f, 0.6f, 0.9f}};
      // All three tones start with the bar and are held for 0.8 of it: 3.2 s of the gameover
      // song's 4 s. The release sounds after that.
      notes.push_back(At(pad, barStart, barLength * 0.8, chord.root + 12 + tone));
    }
  for (int s = 0; song.drums[s]; ++s) {
    // The offset is a share of the bar, so the row's length need not match stepsPerBar. In the
    // battle song the second kick, at slot 8 of 16, falls 0.833 s into the bar. An empty row ends
    // the loop before this division.
    const double at = barStart + s * barLength / std::char_traits<char>::length(song.drums);
    const float level = song.drumLevel;
    switch (song.drums[s]) {
      case 'k':
        // The kick is a short tone falling from 160 to 45. Its factor of 2.2 lifts it over the
        // snare: 0.264 against 0.12 in the battle song.
        notes.push_back({.start = at, .length = 0.09, .frequency = 160, .slideTo = 45, .wave = Wave::triangle,
                    .level = level * 2.2f, .envelope = {0.001f, 0.08f, 0.4f, 0.04f}});
        break;
      case 's':
        notes.push_back({.start = at, .length = 0.05, .frequency = 6000, .wave = Wave::noise, .level = level,
                    .envelope = {0.001f, 0.1f, 0.2f, 0.08f}});
        break;
      case 'h':
        notes.push_back({.start = at, .length = 0.01, .frequency = 16000, .wave = Wave::noise, .level = level * 0.45f,
                    .envelope = {0.001f, 0.02f, 0.2f, 0.03f}});
        break;
      default:
        break;
    }
  }
}

SoundBook::Score ScoreOf(const Song& song) {
  const std::vector<std::string> chords = Words(song.chords);
  // Seconds per step: a beat is 60 / bpm, a bar has four beats, shared among its steps. For battle
  // that is 60 / 144 * 4 / 8 = 0.208 s, so a bar lasts 1.667 s and the 24 chords 40 s.
  const double step = 60.0 / song.bpm * 4 / song.stepsPerBar;
  const double bar = step * song.stepsPerBar;
  SoundBook::Score score{bar * chords.size(), {}};
  // Each start comes from the bar's index, so rounding does not add up over the song. The list is
  // not in time order, since the melody is appended after the last bar.
  for (size_t b = 0; b < chords.size(); ++b) PlayBar(score.notes, song, ChordFromName(chords[b]), b * bar, step);
  PlayMelody(score.notes, song, step, chords.size());
  return score;
}

const Song& SongOf(int track) {
  // Built at the first call and kept. The order is that of AudioManager's track numbers: 0 menu, 1
  // battle, 2 game over. `track` must be from 0 to trackCount - 1.
  static const std::array<Song, SoundBook::trackCount> songs = {{
      {.name = "menu",
       .bpm = 88,
       .stepsPerBar = 8,
       .chords = "C Am F G  C Am Dm G  F G Em Am  F Dm G C",
       .melody = "E5 . G5 . E5 D5 C5 . | C5 . E5 . A5 . G5 . | F5 . E5 D5 C5 . A4 . | B4 . D5 . G5 . . . |"
                 "E5 . G5 . C6 . B5 A5 | G5 . E5 . C5 . E5 . | F5 . E5 . D5 . A4 . | B4 C5 D5 . - . . . |"
                 "A5 . G5 F5 E5 . F5 . | G5 . F5 E5 D5 . . . | E5 . D5 C5 B4 . G4 . | A4 . C5 . E5 . A5 . |"
                 "A5 . G5 . F5 . E5 . | F5 . E5 . D5 . C5 . | D5 . . . B4 . D5 . | C5 . . . . . - . ",
       .lead = {.wave = Wave::square, .duty = 0.25f, .level = 0.16f, .envelope = {0.01f, 0.25f, 0.55f, 0.25f}},
       .bass = "R . . . F . O .",
       .bassLevel = 0.28f,
       .arpPerBar = 8,
       .arp = {.wave = Wave::triangle, .level = 0.1f, .envelope = {0.005f, 0.2f, 0.3f, 0.2f}},
       .padLevel = 0,
       .drums = "....h.......h...",
       .drumLevel = 0.05f},
      {.name = "battle",
       .bpm = 144,
       .stepsPerBar = 8,
       .chords = "Am F C G  Am F E E  Am F C G  Dm F E E  F G Am Am  F G E E",
       .melody = "A4 . C5 . E5 . A5 G5 | F5 . E5 . C5 . A4 . | G4 . C5 . E5 . G5 E5 | D5 . B4 . G4 . B4 D5 |"
                 "E5 . A5 . E5 . C5 . | F5 E5 D5 C5 A4 . C5 . | B4 . G#4 . E4 . G#4 B4 | E5 . . . D5 . B4 . |"
                 "A4 . C5 . E5 . A5 G5 | F5 . E5 . C5 . A4 . | G4 . C5 . E5 . G5 E5 | D5 . B4 . G4 . B4 D5 |"
                 "D5 . F5 . A5 . F5 D5 | C5 . F5 . A5 . C6 . | B5 . G#5 . E5 . D5 . | E5 . . . - . E4 . |"
                 "A5 . . . C6 . A5 . | B5 . . . D6 . B5 . | C6 . B5 A5 E5 . A5 . | E5 . . . - . A4 . |"
                 "F5 . A5 . C6 . A5 . | G5 . B5 . D6 . B5 . | G#5 . E5 . B4 . E5 . | G#5 . . . B5 . . . ",
       .lead = {.wave = Wave::square, .duty = 0.5f, .level = 0.13f, .envelope = {0.005f, 0.12f, 0.6f, 0.08f}},
       .bass = "R O R O R O R O",
       .bassLevel = 0.3f,
       .arpPerBar = 16,
       .arp = {.wave = Wave::square, .duty = 0.125f, .level = 0.05f, .envelope = {0.002f, 0.06f, 0.3f, 0.04f}},
       .padLevel = 0,
       .drums = "k.h.s.h.k.hkshh.",
       .drumLevel = 0.12f},
      {.name = "gameover",
       .bpm = 60,
       .stepsPerBar = 8,
       .chords = "Dm Bb Gm A  Dm Gm A Dm",
       .melody = "A4 . . . F4 . D4 . | D5 . . . C5 . Bb4 . | Bb4 . A4 . G4 . . . | A4 . . . C#5 . E5 . |"
                 "F5 . . . E5 . D5 . | D5 . C5 . Bb4 . A4 . | G4 . . . E4 . C#4 . | D4 . . . . . - . ",
       .lead = {.wave = Wave::triangle, .level = 0.32f, .envelope = {0.03f, 0.4f, 0.6f, 0.5f}},
       .bass = "R . . . . . . .",
       .bassLevel = 0.26f,
       .arpPerBar = 0,
       .arp = {},
       .padLevel = 0.035f,
       .drums = "",
       .drumLevel = 0},
  }};
  return songs[static_cast<size_t>(track)];
}

// The effects, each a few notes.
const std::vector<Note>& ClipNotes(int clip) {
  // The position is the clip number, so an effect inserted in the middle would renumber those
  // after it; clipNames must follow the same order. Built once, so the returned reference stays
  // valid between calls.
  static const std::array<std::vector<Note>, SoundBook::clipCount> clips = {{
      // 0 button press: a short bright blip
      {{.start = 0, .length = 0.03, .frequency = 988, .duty = 0.5f, .level = 0.3f, .envelope = {0.002f, 0.03f, 0.5f, 0.04f}},
       {.start = 0.035, .length = 0.03, .frequency = 1319, .duty = 0.5f, .level = 0.25f, .envelope = {0.002f, 0.03f, 0.5f, 0.05f}}},
      // 1 power-up bought: a rising arpeggio
      {{.start = 0, .length = 0.06, .frequency = 523, .duty = 0.25f, .level = 0.3f, .envelope = {0.002f, 0.05f, 0.6f, 0.05f}},
       {.start = 0.07, .length = 0.06, .frequency = 659, .duty = 0.25f, .level = 0.3f, .envelope = {0.002f, 0.05f, 0.6f, 0.05f}},
       {.start = 0.14, .length = 0.06, .frequency = 784, .duty = 0.25f, .level = 0.3f, .envelope = {0.002f, 0.05f, 0.6f, 0.05f}},
       {.start = 0.21, .length = 0.18, .frequency = 1047, .duty = 0.25f, .level = 0.3f, .envelope = {0.002f, 0.1f, 0.5f, 0.25f}}},
      // 2 screen change: a soft rising sweep over a breath of noise
      {{.start = 0, .length = 0.3, .frequency = 220, .slideTo = 880, .wave = Wave::triangle, .level = 0.35f, .envelope = {0.08f, 0.1f, 0.7f, 0.15f}},
       {.start = 0, .length = 0.25, .frequency = 3000, .slideTo = 9000, .wave = Wave::noise, .level = 0.06f, .envelope = {0.12f, 0.1f, 0.6f, 0.15f}}},
      // 3 lock-pick starts: three metallic ticks
      {{.start = 0, .length = 0.015, .frequency = 2637, .duty = 0.125f, .level = 0.25f, .envelope = {0.001f, 0.01f, 0.4f, 0.03f}},
       {.start = 0.12, .length = 0.015, .frequency = 2349, .duty = 0.125f, .level = 0.25f, .envelope = {0.001f, 0.01f, 0.4f, 0.03f}},
       {.start = 0.24, .length = 0.015, .frequency = 2794, .duty = 0.125f, .level = 0.25f, .envelope = {0.001f, 0.01f, 0.4f, 0.03f}},
       {.start = 0, .length = 0.3, .frequency = 12000, .wave = Wave::noise, .level = 0.03f, .envelope = {0.01f, 0.1f, 0.5f, 0.05f}}},
      // 4 the lock breaks: a crash of noise falling away
      {{.start = 0, .length = 0.12, .frequency = 9000, .slideTo = 1500, .wave = Wave::noise, .level = 0.35f, .envelope = {0.001f, 0.15f, 0.3f, 0.2f}},
       {.start = 0, .length = 0.1, .frequency = 200, .slideTo = 60, .wave = Wave::triangle, .level = 0.45f, .envelope = {0.001f, 0.1f, 0.3f, 0.05f}}},
      // 5 a fragment lands: a soft pop
      {{.start = 0, .length = 0.05, .frequency = 440, .slideTo = 140, .wave = Wave::triangle, .level = 0.45f, .envelope = {0.001f, 0.05f, 0.4f, 0.04f}},
       {.start = 0, .length = 0.015, .frequency = 7000, .wave = Wave::noise, .level = 0.08f, .envelope = {0.001f, 0.01f, 0.3f, 0.02f}}},
      // 6 the lock breaks: a bright chime over the crash
      {{.start = 0.02, .length = 0.1, .frequency = 1568, .duty = 0.25f, .level = 0.2f, .envelope = {0.002f, 0.1f, 0.4f, 0.35f}},
       {.start = 0.1, .length = 0.15, .frequency = 2093, .duty = 0.25f, .level = 0.2f, .envelope = {0.002f, 0.15f, 0.4f, 0.45f}},
       {.start = 0.1, .length = 0.15, .frequency = 1047, .wave = Wave::triangle, .level = 0.25f, .envelope = {0.002f, 0.15f, 0.5f, 0.45f}}},
      // 7 the info panel opens: a gentle step up
      {{.start = 0, .length = 0.05, .frequency = 659, .wave = Wave::triangle, .level = 0.4f, .envelope = {0.004f, 0.05f, 0.6f, 0.06f}},
       {.start = 0.06, .length = 0.07, .frequency = 880, .wave = Wave::triangle, .level = 0.4f, .envelope = {0.004f, 0.05f, 0.6f, 0.12f}}},
      // 8 alarm, or a card that does not fit: a low double buzz
      {{.start = 0, .length = 0.08, .frequency = 233, .duty = 0.5f, .level = 0.22f, .envelope = {0.003f, 0.04f, 0.7f, 0.03f}},
       {.start = 0.12, .length = 0.12, .frequency = 196, .duty = 0.5f, .level = 0.22f, .envelope = {0.003f, 0.04f, 0.7f, 0.08f}}},
      // the whoosh of a flying fragment: noise swelling up and away
      {{.start = 0, .length = 0.22, .frequency = 1800, .slideTo = 7000, .wave = Wave::noise, .level = 0.16f, .envelope = {0.12f, 0.1f, 0.7f, 0.14f}}},
  }};
  return clips[static_cast<size_t>(clip)];
}

constexpr std::array<const char*, SoundBook::clipCount> clipNames = {
    "button", "powerup", "screen", "lockpick", "lockbreak", "land", "chime", "info", "alarm", "whoosh"};

}  // namespace

SoundBook::Score SoundBook::TrackScore(int track) { return ScoreOf(SongOf(track)); }

std::vector<int16_t> SoundBook::Track(int track) {
  const Score score = TrackScore(track);
  // The length is the bars alone; unlike in Clip, nothing is added for the release of the last
  // notes.
  Synthesiser synth(score.seconds, true);
  for (const Note& n : score.notes) synth.Play(n);
  return synth.Finish();
}

std::vector<int16_t> SoundBook::Clip(int clip) {
  const std::vector<Note>& notes = ClipNotes(clip);
  double seconds = 0;
  // The latest end over all the notes, release included. The last one listed need not end last: in
  // clip 4 the noise, listed first, outlasts the tone.
  for (const Note& n : notes) seconds = std::max(seconds, n.start + n.length + n.envelope.release);
  Synthesiser synth(seconds, false);
  for (const Note& n : notes) synth.Play(n);
  return synth.Finish();
}

std::string SoundBook::TrackName(int track) {
  return "music" + std::to_string(track) + "-" + SongOf(track).name;
}

std::string SoundBook::ClipName(int clip) {
  // Numbered clips get names such as "sfx0-button"; the whoosh has no number.
  return clip == SFXManager::whooshClip ? std::string("whoosh")
                                        : "sfx" + std::to_string(clip) + "-" + clipNames[static_cast<size_t>(clip)];
}

}  // namespace mino
