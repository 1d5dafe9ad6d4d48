/*
 * Turns game events into lines of JSON text and sends them to a file stream. Listen subscribes to
 * the scene, and each event then reaches Write, which starts the line with the frame and the
 * event's name and lets std::visit pick the Fields overload for the payload. The overloads build
 * the text through Members, which works out the commas from the last character written. The file
 * has to be opened before Listen, because a closed log does not subscribe.
 */
#include "bot/EventLog.h"

#include <charconv>
#include <string_view>
#include <type_traits>

#include "core/EnumNames.h"
#include "core/GameEvent.h"
#include "engine/Scene.h"
#include "engine/ShortestNumber.h"

namespace mino {

namespace {

// Appends one JSON object's members to a line.
class Members {
 public:
  // Holds a reference to the caller's string, which must outlive this object and already contain
  // its opening brace, because Next reads the last character.
  explicit Members(std::string& text) : text(text) {}

  // Starts the next member or array element.
  void Next() {
    // Nothing separates a first member from its bracket or a value from its key, so the comma is
    // left out after those three characters. A text value ends in a quote, so a bracket inside it
    // cannot be mistaken for structure.
    if (text.back() != '{' && text.back() != '[' && text.back() != ':') text += ',';
  }
  Members& Key(std::string_view name) {
    Next();
    text += '"';
    text += name;
    text += "\":";
    return *this;
  }
  // Writes the value without calling Next, as Number and Bool do: after a key no comma is due, but
  // an array element needs its own Next first.
  void Text(std::string_view value) {
    text += '"';
    for (const char c : value) {
      // A quote or backslash would otherwise end or alter the JSON string: a"b is written as a\"b.
      if (c == '"' || c == '\\') text += '\\';
      text += c;
    }
    text += '"';
  }
  template <NamedEnum E>
  void Text(E value) {
    Text(NameOf(value));
  }
  void Number(long long value) { Append(value); }
  void Number(uint64_t value) { Append(value); }
  void Number(int value) { Append(value); }
  void Number(float value) { Append(value); }  // the shortest text that reads back as the float
  void Bool(bool value) { text += value ? "true" : "false"; }
  // Calls Next itself, like Open, so it can stand in an array or directly after a key.
  void Null() {
    Next();
    text += "null";
  }
  void Open(char bracket) {
    Next();
    text += bracket;
  }
  void Close(char bracket) { text += bracket; }

 private:
  template <class T>
  void Append(T value) {
    // A 64-bit integer needs at most 20 characters. std::to_chars writes no terminating zero, so
    // the text is appended up to `end`.
    char buffer[40];
    char* end;
    if constexpr (std::is_floating_point_v<T>) end = WriteShortest(buffer, value);
    else end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    text.append(buffer, end);
  }
  std::string& text;
};

void Fields(Members& m, const GameEvent::RunStart& e) {
  m.Key("mode").Text(e.mode);
  m.Key("opponent").Text(e.opponent);
  m.Key("seed").Number(e.seed);
}
void Fields(Members& m, const GameEvent::BattleStart& e) {
  m.Key("floor").Number(e.floor);
  m.Key("node").Text(e.node);
  m.Key("stageLv").Number(e.stageLv);
  m.Key("defeatCount").Number(e.defeatCount);
}
void Fields(Members& m, const GameEvent::BagDealt& e) {
  m.Key("level").Number(e.level);
  m.Key("cards").Open('[');
  for (const GameEvent::DealtCard& card : e.cards) {
    // Open adds the comma between cards, giving [{...},{...}] with no special case for the first
    // one.
    m.Open('{');
    m.Key("kind").Text(card.kind);
    m.Key("rotation").Number(card.rotation);
    m.Key("power").Number(card.power);
    m.Key("special").Text(card.special);
    m.Key("powerUp").Number(card.powerUp);
    m.Close('}');
  }
  m.Close(']');
}
void Fields(Members& m, const GameEvent::SpawnLaunched& e) {
  m.Key("token").Text(e.token);
  m.Key("level").Number(e.level);
  m.Key("slot").Number(e.slot);
  m.Key("stageLv").Number(e.stageLv);
}
void Fields(Members& m, const GameEvent::CardUsed& e) {
  m.Key("kind").Text(e.kind);
  m.Key("rotation").Number(e.rotation);
  m.Key("power").Number(e.power);
  m.Key("special").Text(e.special);
  m.Key("slots").Open('[');
  for (const int slot : e.slots) {
    // Number adds no comma, so without this call slots 4 and 5 would run together as 45.
    m.Next();
    m.Number(slot);
  }
  m.Close(']');
}
void Fields(Members& m, const GameEvent::PlayerDamaged& e) {
  m.Key("amount").Number(e.amount);
  m.Key("evaded").Bool(e.evaded);
  m.Key("armourBefore").Number(e.armourBefore);
  m.Key("hpBefore").Number(e.hpBefore);
  m.Key("hpAfter").Number(e.hpAfter);
  m.Key("cause").Text(GameEvent::CauseName(e.cause, e.striker));
}
void Fields(Members& m, const GameEvent::PlayerHealed& e) {
  m.Key("amount").Number(e.amount);
  m.Key("hpBefore").Number(e.hpBefore);
  m.Key("hpAfter").Number(e.hpAfter);
}
void Fields(Members& m, const GameEvent::LevelUp& e) {
  m.Key("level").Number(e.level);
  m.Key("maxHp").Number(e.maxHp);
}
void Fields(Members& m, const GameEvent::TokenKilled& e) {
  m.Key("token").Text(e.token);
  m.Key("slot").Number(e.slot);
}
void Fields(Members& m, const GameEvent::TurnEnd& e) {
  m.Key("turn").Number(e.turn);
  m.Key("stageLv").Number(e.stageLv);
}
void Fields(Members& m, const GameEvent::SkillUsed& e) {
  m.Key("skill").Text(e.skill);
  m.Key("paid").Number(e.paid);
}
void Fields(Members& m, const GameEvent::ArtifactFired& e) { m.Key("artifact").Text(e.artifact); }

// A card place as {"special", "powerUp"}, a skill as {"skill"}, an artifact as {"artifact"};
// an empty place is null.
void Choice(Members& m, RewardType kind, const GameEvent::RewardChoice& choice) {
  // The empty place is still written, so a choice keeps its position in the array.
  if (!choice.offered) {
    m.Null();
    return;
  }
  m.Open('{');
  // The reward kind decides which fields of the choice are read; the others are left out of the
  // object.
  switch (kind) {
    case RewardType::card:
      m.Key("special").Text(choice.special);
      m.Key("powerUp").Number(choice.powerUp);
      break;
    case RewardType::skill: m.Key("skill").Text(choice.skill); break;
    case RewardType::artifact: m.Key("artifact").Text(choice.artifact); break;
  }
  m.Close('}');
}
void Fields(Members& m, const GameEvent::RewardOffered& e) {
  m.Key("kind").Text(e.kind);
  m.Key("choices").Open('[');
  for (const GameEvent::RewardChoice& choice : e.choices) Choice(m, e.kind, choice);
  m.Close(']');
}
void Fields(Members& m, const GameEvent::RewardTaken& e) {
  m.Key("kind").Text(e.kind);
  // Leaves the line ending in a colon, so the object or null that Choice writes follows without a
  // comma.
  m.Key("choice");
  Choice(m, e.kind, e.choice);
}
void Fields(Members& m, const GameEvent::FloorReached& e) { m.Key("floor").Number(e.floor); }
void Fields(Members& m, const GameEvent::BattleEnd& e) {
  m.Key("result").Text(e.won ? "win" : "loss");
  m.Key("turns").Number(e.turns);
}
void Fields(Members& m, const GameEvent::RunEnd& e) {
  m.Key("result").Text(e.result);
  m.Key("score").Number(e.score);
  m.Key("floor").Number(e.floor);
}

}  // namespace

bool EventLog::Open(const std::string& path) {
  out.open(path, std::ios::out | std::ios::trunc);
  return out.is_open();
}

void EventLog::Listen(Scene& scene) {
  if (!out.is_open()) return;
  // The callback keeps this log's address and the scene's, and nothing here ends the subscription,
  // so the log must neither move nor be destroyed while the scene can still raise events.
  scene.gameEvents.Subscribe([this, &scene](const GameEvent& event) { Write(scene.time.frameCount, event); });
}

void EventLog::Write(long long frame, const GameEvent& event) {
  if (!out.is_open()) return;
  // Resets the text but keeps its capacity, and supplies the brace Members needs to find.
  line.assign(1, '{');
  Members m(line);
  m.Key("frame").Number(frame);
  m.Key("event").Text(event.name());
  // A payload type with no matching Fields overload fails to compile, so a new event cannot be
  // left out unnoticed.
  std::visit([&m](const auto& e) { Fields(m, e); }, event.payload);
  line += "}\n";
  // The stream is not flushed here, so recent lines may reach the file only later, at the latest
  // when it closes.
  out << line;
}

}  // namespace mino
