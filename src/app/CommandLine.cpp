/*
 * Declares the program's options with CLI11, parses argv straight into one options struct, then
 * runs the checks that span several options or need the game's own lists. Each check returns an
 * exit status to stop with, or nothing to go on, and the first status ends the parse. The
 * opponent's name is checked before the floor, because the floor is judged against that opponent's
 * map. The names given for skills, artifacts and cards stay as typed until their check turns them
 * into codes and stores them in the kit the battle starts with.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include "core/EnumNames.h"
#include "run/DailyChallenge.h"
#include "scene/BattleLauncher.h"

#include <iostream>
#include <vector>

namespace mino {

namespace {

// Refuses a code given to `option`: one the catalogue does not know, or one it knows that play
// never offers; either way the valid ones are listed. Returns the exit status.
template <class E>
int RefuseCode(std::string_view option, std::string_view noun, const std::string& name, const std::string& valid) {
  std::cerr << "minodungeon: " << option << ": ";
  // The name is looked up in the whole enum, so a code that exists but is not offered gets a
  // different message from a misspelt one. E appears in no parameter, so each caller has to spell
  // it out.
  if (FromName<E>(name)) std::cerr << '"' << name << "\" is never offered in play";
  else std::cerr << "unknown " << noun << " \"" << name << '"';
  // The plural is made by adding an "s", so a noun passed in must form its plural that way.
  std::cerr << "; the " << noun << "s are " << valid << "\n";
  return 2;
}

}  // namespace

CommandLine::CommandLine() : app(std::make_unique<CLI::App>("미노 던전 (Mino Dungeon): a roguelike card battler.", "minodungeon")) {
  // CLI11 keeps references to the variables bound below and writes to them during parsing. The
  // struct must therefore stay at the same address as long as the app is used, which the deleted
  // copy operations help to keep true.
  ProgramOptions& o = optionsInner;
  app->set_version_flag("--version", MINO_VERSION);
  app->add_option("--seed", o.seed, "Seed of the random source (0 to 2^64-1)")->type_name("N");
  app->add_flag("--headless", o.headless,
                "No window and no sound: step the game at full speed for --frames frames (default 600), then exit");
  app->add_option("--save-dir", o.saveDir, "Folder of the save database")->type_name("DIR");
  // The handle is kept because --screen depends on this option and --headless is ruled out against
  // it at the end.
  CLI::Option* shot = app->add_option("--screenshot", o.screenshot,
                                      "Draw one frame offscreen at 1080 x 1920 (no display needed) and write it as a PNG")
                          ->type_name("FILE.png");
  // The accepted names are copied from the screens array in the header, so a screen added there is
  // accepted here too. Without --screenshot the option is a parse error.
  app->add_option("--screen", o.screen, "Screen the screenshot shows (default title)")
      ->type_name("NAME")
      ->check(CLI::IsMember(std::vector<std::string>(std::begin(screens), std::end(screens))))
      ->needs(shot);
  // The target is an optional with no default, so "not given" stays distinct from a number and
  // each mode can fall back to its own count. Zero is refused by the range.
  app->add_option("--frames", o.frames, "Frames to step first (screenshot: 1, headless: 600; window: until closed)")
      ->type_name("N")
      ->check(CLI::Range(1, 100'000'000));
  app->add_flag("--check-content", o.checkContent, "Read the content catalogues, print their row counts, exit");
  app->add_option("--export-audio", o.exportAudio, "Write every music track and sound effect as a WAV file into DIR, exit")
      ->type_name("DIR");
  app->add_option("--export-icon", o.exportIcon, "Write the game's icon as a PNG, exit")->type_name("FILE.png");
  CLI::Option* battle =
      app->add_option("--battle", o.battle, "Start straight into the battle of this floor of a new run (with --autoplay: the battle each game plays)")
          ->type_name("FLOOR")
          ->check(CLI::Range(1, 100'000));
  // No validator is attached: the name, and whether the option is allowed at all, are judged after
  // parsing by CheckOpponent.
  app->add_option("--opponent", o.opponent,
                  "The run's opponent for --battle or --autoplay: " + BattleLauncher::OpponentNameList() +
                      ", or daily (the day's challenge; default infi, the endless run)")
      ->type_name("NAME");
  // The delimiter splits one argument, so "a,b" arrives as two names in that order, and the order
  // carries through to the kit.
  app->add_option("--skills", o.skillNames,
                  "With --battle or --autoplay: the battle's skills instead of the opponent's, in slot order (at most " +
                      std::to_string(BattleLauncher::maxSkills) + "): " + BattleLauncher::OwnableSkillNameList())
      ->type_name("a,b,...")
      ->delimiter(',');
  // get_option throws for a name not yet registered, so --headless has to be declared above every
  // option that looks it up this way.
  CLI::Option* autoplay =
      app->add_option("--autoplay", o.autoplay,
                      "The bot plays N games with seeds --seed, --seed + 1, ... and prints a JSON line for each")
          ->type_name("N")
          ->check(CLI::Range(1, 1'000'000))
          ->needs(app->get_option("--headless"));
  app->add_option("--mode", o.mode, "What an --autoplay game is: battle (one battle: floor --battle, default 1) or run (default battle)")
      ->type_name("battle|run")
      ->check(CLI::IsMember({"battle", "run"}))
      ->needs(autoplay);
  // Range takes one type for both bounds, here the int64_t of the field it guards.
  app->add_option("--monkey", o.monkey,
                  "Soak: presses weighted toward what each screen offers, for N frames, the invariants checked each frame; "
                  "prints the battles, turns and screens covered (from 10^6 frames on, a screen never reached fails)")
      ->type_name("N")
      ->check(CLI::Range(int64_t{1}, int64_t{1'000'000'000}))
      ->needs(app->get_option("--headless"))
      ->excludes(autoplay)
      ->excludes(battle);
  CLI::Option* replay =
      app->add_option("--replay", o.replay, "Play a recorded game again headless, exactly as --record wrote it")
          ->type_name("FILE")
          ->needs(app->get_option("--headless"))
          ->excludes(autoplay)
          ->excludes(battle);
  // Either of two options will do here, while needs() demands each one it is given, so Parse tests
  // this rule by hand.
  app->add_option("--log-events", o.logEvents, "With --autoplay or --replay: write one JSON line per game event")
      ->type_name("FILE");
  app->add_option("--record", o.record, "With --autoplay: write the first game's seed, settings and every input")
      ->type_name("FILE")
      ->needs(autoplay);
  app->add_option("--dump-state", o.dumpState,
                  "With --headless: write the whole game state as JSON at the end (of each --autoplay game)")
      ->type_name("FILE")
      ->needs(app->get_option("--headless"));
  // Unlike skills and cards, artifacts have no upper count, here or in their check.
  app->add_option("--artifacts", o.artifactNames,
                  "With --battle or --autoplay: the battle's artifacts instead of the opponent's, in inventory order: " +
                      BattleLauncher::OwnableArtifactNameList())
      ->type_name("x,y,...")
      ->delimiter(',');
  app->add_option("--cards", o.cardNames,
                  "With --battle or --autoplay: the deck's special cards instead of the opponent's, one card each (at most " +
                      std::to_string(BattleLauncher::maxCards) + "; the rest of the deck is normal): " +
                      BattleLauncher::CardSpecialNameList())
      ->type_name("special,...")
      ->delimiter(',');
  // A CLI11 validator accepts by returning an empty string; other text becomes the error message.
  app->add_option("--date", o.date, "The day of the day's challenge (오늘의 도전), for tests and screenshots")
      ->type_name("YYYY-MM-DD")
      ->check([](const std::string& d) { return DailyChallenge::IsDate(d) ? std::string() : "not a calendar day as YYYY-MM-DD"; });
  app->add_flag("--debug", o.debug, "Show the debug buttons: refill the hand, drop a token on the field");
  app->add_flag("--offline", o.offline,
                "Start signed out of the play service; the leaderboard and achievement buttons sign in again");
  // Exclusion works in both directions, so one call is enough. Program::Run tests headless before
  // the screenshot, so with both set the picture would never be written.
  app->get_option("--headless")->excludes(shot);
}

// Defined here because the header only forward-declares CLI::App, and unique_ptr needs the
// complete type to delete it.
CommandLine::~CommandLine() = default;

std::optional<int> CommandLine::Parse(int argc, const char* const* argv) {
  // CLI11 reports --help and --version as exceptions derived from ParseError, so their handlers
  // must come before the general one; otherwise both would end as errors with status 2.
  try {
    app->parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << app->help();
    return 0;
  } catch (const CLI::CallForVersion&) {
    std::cout << MINO_VERSION << "\n";
    return 0;
  } catch (const CLI::ParseError& e) {
    std::cerr << "minodungeon: " << e.what() << "\n\n" << app->help();
    return 2;
  }
  // The condition tests whether a status is present, not its value, so a status of 0 would stop
  // the program as well.
  if (std::optional<int> status = CheckOpponent()) return status;
  if (!optionsInner.logEvents.empty() && !optionsInner.autoplay && optionsInner.replay.empty()) {
    std::cerr << "minodungeon: --log-events requires --autoplay or --replay\n";
    return 2;
  }
  if (std::optional<int> status = CheckBattle()) return status;
  if (std::optional<int> status = CheckKitWith()) return status;
  if (std::optional<int> status = CheckSkills()) return status;
  if (std::optional<int> status = CheckArtifacts()) return status;
  return CheckCards();
}

std::optional<int> CommandLine::CheckArtifacts() {
  // Counting the option, not the names, tells "not given" apart from a given list; when absent,
  // the kit's field keeps its default.
  if (app->count("--artifacts") == 0) return std::nullopt;
  std::vector<ArtifactDataClass::ArtifactCode> codes;
  for (const std::string& name : optionsInner.artifactNames) {
    const auto code = BattleLauncher::OwnableArtifactFromName(name);
    if (!code)
      return RefuseCode<ArtifactDataClass::ArtifactCode>("--artifacts", "artifact", name,
                                                         BattleLauncher::OwnableArtifactNameList());
    codes.push_back(*code);
  }
  // Stored only once the whole list has passed, so a refused name leaves no half-filled list in
  // the kit.
  optionsInner.kit.artifacts = std::move(codes);
  return std::nullopt;
}

std::optional<int> CommandLine::CheckCards() {
  if (app->count("--cards") == 0) return std::nullopt;
  std::vector<TetrisCardData::SpecialType> specials;
  for (const std::string& name : optionsInner.cardNames) {
    const auto special = BattleLauncher::CardSpecialFromName(name);
    if (!special)
      return RefuseCode<TetrisCardData::SpecialType>("--cards", "card", name, BattleLauncher::CardSpecialNameList());
    // Repeats are kept: the same name given twice adds two cards, and both count toward the limit.
    specials.push_back(*special);
  }
  // Exactly maxCards passes. The count is tested after the names, so a list that is both too long
  // and misspelt is reported for the bad name.
  if (specials.size() > BattleLauncher::maxCards) {
    std::cerr << "minodungeon: --cards: a battle deck holds " << BattleLauncher::maxCards << " cards, not "
              << specials.size() << "\n";
    return 2;
  }
  optionsInner.kit.cards = std::move(specials);
  return std::nullopt;
}

std::optional<int> CommandLine::CheckSkills() {
  if (app->count("--skills") == 0) return std::nullopt;
  std::vector<SkillDataClass::SkillCode> codes;
  for (const std::string& name : optionsInner.skillNames) {
    const auto code = BattleLauncher::OwnableSkillFromName(name);
    if (!code)
      return RefuseCode<SkillDataClass::SkillCode>("--skills", "skill", name, BattleLauncher::OwnableSkillNameList());
    codes.push_back(*code);
  }
  if (codes.size() > BattleLauncher::maxSkills) {
    std::cerr << "minodungeon: --skills: a run carries at most " << BattleLauncher::maxSkills << " skills, not "
              << codes.size() << "\n";
    return 2;
  }
  optionsInner.kit.skills = std::move(codes);
  return std::nullopt;
}

std::optional<int> CommandLine::CheckOpponent() const {
  if (app->count("--opponent") == 0) return std::nullopt;  // the default names an opponent
  if (!optionsInner.battle && !optionsInner.autoplay) {
    std::cerr << "minodungeon: --opponent requires --battle or --autoplay\n";
    return 2;
  }
  // The day's challenge is compared separately from the launcher's opponents, and for the same
  // reason it is appended to their list in the message.
  if (optionsInner.opponent != dailyOpponent && !BattleLauncher::OpponentFromName(optionsInner.opponent)) {
    std::cerr << "minodungeon: --opponent: unknown opponent \"" << optionsInner.opponent
              << "\"; the opponents are " << BattleLauncher::OpponentNameList() << " and " << dailyOpponent << "\n";
    return 2;
  }
  return std::nullopt;
}

std::optional<int> CommandLine::CheckKitWith() const {
  // The counts are summed before the comparison, so one kit option is enough to make this true.
  const bool kit = app->count("--skills") + app->count("--artifacts") + app->count("--cards") > 0;
  const bool run = optionsInner.autoplay && optionsInner.mode == "run";
  if (kit && !optionsInner.battle && !optionsInner.autoplay) {
    std::cerr << "minodungeon: --skills, --artifacts and --cards require --battle or --autoplay\n";
    return 2;
  }
  // A run's kit is what its rewards make it; it starts from the menu, not from a floor's battle.
  if (run && (kit || optionsInner.battle)) {
    // For example, --headless --autoplay 5 --mode run --battle 3 stops here, provided floor 3 has
    // already passed CheckBattle, which runs earlier.
    std::cerr << "minodungeon: --battle, --skills, --artifacts and --cards choose the battle of --mode battle; "
                 "an --autoplay run (--mode run) plays from the menu with the opponent's kit\n";
    return 2;
  }
  return std::nullopt;
}

std::optional<int> CommandLine::CheckBattle() const {
  // Nothing to check without a floor; an autoplay battle then uses floor 1.
  if (!optionsInner.battle) return std::nullopt;
  const VsCharacter vs = *BattleLauncher::OpponentFromName(optionsInner.opponent);  // checked before
  // The range on the option is only a coarse bound shared by all opponents: 0 already fails in
  // parsing, while a floor above this opponent's top one is caught here.
  if (!BattleLauncher::IsFloorOf(vs, *optionsInner.battle)) {
    std::cerr << "minodungeon: --battle: " << optionsInner.opponent << "'s map has floors 1 to "
              << BattleLauncher::TopFloor(vs) << ", not " << *optionsInner.battle << "\n";
    return 2;
  }
  return std::nullopt;
}

}  // namespace mino
