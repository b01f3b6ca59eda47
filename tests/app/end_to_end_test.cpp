// The real program, run headless as the checks run it: its dump, its pictures, its exit statuses.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/store.hpp"
#include "tests/support/json.hpp"

namespace fs = std::filesystem;

namespace {
// Starts the built executable through a shell and judges it from outside: by its exit status, its
// standard error and the files it leaves in a folder of the test's own. BlockstripRun makes that
// folder, run() launches the program and collects its errors, and the small readers turn JSON, PNG
// and text files into values to compare. Tests that steer the game write a script file first and
// pass it with --script. The two tests at the end chain runs: what one run dumps or stores decides
// what the next is told to do or has to show.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The temporary stream is flushed and closed at the end of the statement, so the whole text is on
// disk before a following run() starts the program. Binary mode keeps line ends as given.
void writeFile(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// Makes one shell word of any text. Inside single quotes only the quote itself is special, so each
// one closes the quoting, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string quoted(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// rfind with position 0 can match only at the start, so this is a prefix test for the eight
// signature bytes. The size check makes bytes 16 to 23 readable, which pngSize() takes for
// granted: call this first.
bool isPng(const std::string& bytes) { return bytes.rfind("\x89PNG\r\n\x1a\n", 0) == 0 && bytes.size() > 24; }

// Width and height from a PNG's header chunk.
std::pair<int, int> pngSize(const std::string& b) {
  // Reads four bytes, highest first. The casts matter where char is signed: a byte above 127 would
  // otherwise turn negative and spread its sign over the other bits. Bytes 0, 0, 1, 64 give 1 << 8
  // | 64 = 320.
  auto be32 = [&](size_t at) {
    return int((unsigned char)b[at] << 24 | (unsigned char)b[at + 1] << 16 | (unsigned char)b[at + 2] << 8 |
               (unsigned char)b[at + 3]);
  };
  // Eight signature bytes, then the first chunk's four-byte length and four-byte type, put the
  // width at 16 and the height at 20.
  return {be32(16), be32(20)};
}

// Gives each test an empty folder and a way to run the program in it. Tests pass --data-dir below
// that folder, so no stored game leaks from one test into another.
struct BlockstripRun : ::testing::Test {
  fs::path dir;
  std::string errors;  // what the program wrote to standard error

  // Process id and test name keep test processes running at the same time apart. The folder is
  // cleared before it is made, because a process id can come round again and a failed test leaves
  // its files behind.
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = fs::path(::testing::TempDir()) / ("blockstrip_e2e_" + std::to_string(getpid()) + "_" + info->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    // After a failure the folder stays, with its scripts, dumps and last stderr.txt, for a look at
    // what went wrong.
    if (!HasFailure()) fs::remove_all(dir);
  }
  // Runs blockstrip with `args` (already quoted where needed); returns its exit status.
  int run(const std::string& args) {
    fs::path err = dir / "stderr.txt";
    // Standard output is dropped and standard error goes to a file that every run overwrites, so
    // `errors` speaks of the latest run only. `args` goes in unquoted: the shell splits it into
    // words, and paths in it have to come from at().
    std::string command = quoted(BLOCKSTRIP_EXE) + " " + args + " 2>" + quoted(err.string()) + " >/dev/null";
    int status = std::system(command.c_str());
    errors = readFile(err);
    // std::system returns a wait status, not the exit status itself. An end by a signal gives -1,
    // which equals none of the statuses the tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // For paths on the command line only. Paths written into a script file go in bare, since no
  // shell reads them there.
  std::string at(const std::string& name) const { return quoted((dir / name).string()); }
  Json dumpAt(const std::string& name) { return parseJson(readFile(dir / name), name); }
};
}  // namespace

TEST_F(BlockstripRun, AHeadlessRunDumpsItsSceneAndKeepsItsDataFolder) {
  // Neither data nor data/new exists yet, so the run has to make both levels.
  ASSERT_EQ(run("--headless --scene Staza1 --frames 5 --seed 3 --data-dir " + at("data/new") +
                " --dump-scene " + at("d.json")),
            0)
      << errors;
  Json dump = dumpAt("d.json");
  EXPECT_EQ(dump["scene"].get<std::string>(), "Staza1");
  EXPECT_EQ(dump["frame"].get<double>(), 5);
  // Asserted, not just expected, because the loop below relies on it.
  ASSERT_TRUE(dump["objects"].is_array());
  for (Json& o : dump["objects"]) {
    EXPECT_TRUE(o["id"].is_number());
    EXPECT_TRUE(o["components"].is_object());
  }
  EXPECT_TRUE(fs::exists(dir / "data/new/store.sqlite3")) << "the data folder is made when missing";
  EXPECT_TRUE(fs::exists(dir / "data/new/blockstrip.log"));
}

TEST_F(BlockstripRun, AScriptRunsToItsEndWithItsDumpsAndPictures) {
  // By its own end the script has run five frames: three from the first command and, at the 0.05
  // seconds a frame set below, two for wait 0.1. The dump and the screenshot between them take
  // none, so mid.json has to say 3.
  writeFile(dir / "s.txt", "# a short run\nframes 3\ndump " + (dir / "mid.json").string() +
                               "\nwait 0.1\nscreenshot " + (dir / "shot.png").string() + "\n");
  // No --frames here, so the end of the script ends the run. The dump and picture asked for on the
  // command line show that last moment, while the script's own show the moment of their line.
  ASSERT_EQ(run("--headless --width 320 --height 200 --dt 0.05 --data-dir " + at("data") + " --script " +
                at("s.txt") + " --dump-scene " + at("end.json") + " --screenshot " + at("last.png")),
            0)
      << errors;
  EXPECT_EQ(dumpAt("mid.json")["frame"].get<double>(), 3);
  EXPECT_EQ(dumpAt("end.json")["frame"].get<double>(), 5) << "the run ends with the script";
  for (const char* png : {"shot.png", "last.png"}) {
    // The signature is asserted before pngSize() indexes into the bytes, as a missing file reads
    // as an empty string.
    std::string bytes = readFile(dir / png);
    ASSERT_TRUE(isPng(bytes)) << png;
    EXPECT_EQ(pngSize(bytes), std::make_pair(320, 200)) << png;
  }
}

// A measured headless run draws every frame and writes each frame's time, one a line.
TEST_F(BlockstripRun, FrameTimesAreWrittenOneAFrame) {
  ASSERT_EQ(run("--headless --scene Staza1 --frames 4 --seed 4 --data-dir " + at("data") + " --frame-times " +
                at("times.txt")),
            0)
      << errors;
  std::istringstream lines(readFile(dir / "times.txt"));
  std::vector<double> ms;
  // Reading stops at the first thing that is not a number, so stray text among the times shows up
  // as a wrong count below.
  for (double m; lines >> m;) ms.push_back(m);
  ASSERT_EQ(ms.size(), 4u);
  for (double m : ms) EXPECT_GT(m, 0);
}

TEST_F(BlockstripRun, FramesOutlastAShortScript) {
  // The script is done after two frames and --frames asks for six: the run goes on without it to
  // frame 6.
  writeFile(dir / "s.txt", "frames 2\n");
  ASSERT_EQ(run("--headless --frames 6 --data-dir " + at("data") + " --script " + at("s.txt") +
                " --dump-scene " + at("d.json")),
            0)
      << errors;
  EXPECT_EQ(dumpAt("d.json")["frame"].get<double>(), 6);
}

TEST_F(BlockstripRun, BadScriptsStopWithStatusTwoNamingTheLine) {
  struct Case {
    std::string script;
    std::string says;
  };
  const std::vector<Case> cases = {
      {"frames 1\nfly away\n", "line 2: unknown command \"fly\""},
      {"frames 2\n\ntap No Such Button\nframes 1\n", "line 3: tap: no shown UI object named \"No Such Button\""},
  };
  for (const Case& c : cases) {
    writeFile(dir / "bad.txt", c.script);
    // Clears away what an earlier case might have left, so the check below speaks of this run
    // alone.
    fs::remove(dir / "d.json");
    EXPECT_EQ(run("--headless --data-dir " + at("data") + " --script " + at("bad.txt") + " --dump-scene " +
                  at("d.json")),
              2)
        << c.script;
    EXPECT_NE(errors.find(c.says), std::string::npos) << errors;
    EXPECT_FALSE(fs::exists(dir / "d.json")) << "a failed run writes no dump";
  }
}

TEST_F(BlockstripRun, BadCommandLinesStopWithStatusTwo) {
  struct Case {
    std::string args;
    std::string says;
  };
  // The list mixes faults in the options themselves with ones that need more than the command line
  // to find: a scene that does not exist, a script path that is missing, a folder or an endless
  // device. They all end with the same status.
  const std::vector<Case> cases = {
      {"--headless --frames", "--frames needs a value"},
      {"--headless --frames 1 --bogus", "unknown option \"--bogus\""},
      {"--headless --frames 1 --scene Nowhere", "no scene named \"Nowhere\""},
      {"--headless", "needs --frames or --script"},
      {"--headless --script /nonexistent/s.txt", "can't read the script file"},
      {"--headless --script /tmp", "/tmp: is not a regular file"},
      {"--headless --script /dev/zero", "/dev/zero: is not a regular file"},
      {"--headless --frames 2 --dt 1", "--dt needs a frame time from 0.0001 to 0.3333 seconds"},
      {"--headless --frames 2 --dt 1e-50", "--dt needs a frame time"},
      {"--headless --frames 1 --width 16384 --height 16384", "--width needs a whole number of pixels from 1 to 4096"},
  };
  for (const Case& c : cases) {
    // The data folder comes after the case's own words, so in the first case --frames is followed
    // by another option, not by the end of the line. It still counts as having no value.
    EXPECT_EQ(run(c.args + " --data-dir " + at("data")), 2) << c.args;
    EXPECT_NE(errors.find(c.says), std::string::npos) << c.args << ": " << errors;
  }
  // Help is a success and needs neither --frames nor --script.
  EXPECT_EQ(run("--help"), 0);
}

TEST_F(BlockstripRun, TheGalleryIsAPicture) {
  // --gallery is enough by itself: with no frame count and no script the run still ends with
  // status 0.
  ASSERT_EQ(run("--headless --data-dir " + at("data") + " --gallery " + at("gallery.png")), 0) << errors;
  std::string bytes = readFile(dir / "gallery.png");
  ASSERT_TRUE(isPng(bytes));
  auto [w, h] = pngSize(bytes);
  EXPECT_GT(w, 64);
  EXPECT_GT(h, 64);
}

TEST_F(BlockstripRun, AnOutputThatCannotBeWrittenFailsTheRun) {
  // Status 1 stands for an output that could not be written, against 2 for a bad command line or
  // script. The message has to name the path, and each of the three outputs is tried in a run of
  // its own.
  EXPECT_EQ(run("--headless --frames 1 --data-dir " + at("data") + " --dump-scene /nonexistent/dir/d.json"), 1);
  EXPECT_NE(errors.find("/nonexistent/dir/d.json"), std::string::npos) << errors;
  EXPECT_EQ(run("--headless --frames 1 --data-dir " + at("data") + " --screenshot /nonexistent/dir/s.png"), 1);
  EXPECT_NE(errors.find("/nonexistent/dir/s.png"), std::string::npos) << errors;
  EXPECT_EQ(run("--headless --frames 1 --data-dir " + at("data") + " --frame-times /nonexistent/dir/t.txt"), 1);
  EXPECT_NE(errors.find("/nonexistent/dir/t.txt"), std::string::npos) << errors;
  // A full disk takes the file but not its bytes: the picture is not whole, and the run says so.
  if (fs::exists("/dev/full")) {
    EXPECT_EQ(run("--headless --frames 1 --data-dir " + at("data") + " --screenshot /dev/full"), 1);
    EXPECT_NE(errors.find("cannot write /dev/full whole"), std::string::npos) << errors;
    // The same full device, now reached by a script command. The failure then counts as a failed
    // script line, so the status is 2 and not 1.
    writeFile(dir / "s.txt", "frames 1\nscreenshot /dev/full\n");
    EXPECT_EQ(run("--headless --data-dir " + at("data") + " --script " + at("s.txt")), 2);
    EXPECT_NE(errors.find("/dev/full"), std::string::npos) << errors;
  }
}

namespace {
/// The first shown object of the dump that carries a component of class `component`, or nullptr.
Json* withComponent(Json& dump, const std::string& component) {
  // The pointer leads into `dump` itself, so it holds only while that value lives and its object
  // list is left unchanged. Objects are tried in the order of the dump.
  for (Json& o : dump["objects"])
    if (o["shown"].get<bool>() && o["components"].contains(component)) return &o;
  return nullptr;
}

/// The records of a world text that stand still: animals and zombies walk between a load and a save.
std::vector<std::string> standingRecords(const std::string& world) {
  // Records are parted by slashes and their fields by bars, the first field being the index that
  // tells the kinds apart. Of "3|0|1.6/25|4|2" only the first record is kept. Order is kept too,
  // so comparing two results also compares the order of the records.
  std::vector<std::string> out;
  std::stringstream in(world);
  for (std::string record; std::getline(in, record, '/');) {
    std::string index = record.substr(0, record.find('|'));
    if (index != "25" && index != "54" && index != "55" && index != "62") out.push_back(record);
  }
  return out;
}

// Unlike withComponent() this also finds hidden objects; where several share a name, the first in
// the dump is returned.
const Json* objectNamed(const Json& dump, const std::string& name) {
  for (const Json& o : dump["objects"])
    if (o["name"].get<std::string>() == name) return &o;
  return nullptr;
}
}  // namespace

// The real program mines the block under the character's feet by a touch, the character picks the drop
// up, and "SAVE & QUIT" on the pause panel stores the game: the store file read back holds it.
TEST_F(BlockstripRun, ATouchMinesTheGroundAndTheGameSavedOnTheWayOutHoldsIt) {
  // Both runs share this beginning. The fixed seed makes the first a rehearsal: where the
  // character stands and which block lies under it are read from its dump and used to write the
  // script of the second.
  const std::string game = "--headless --scene Staza1 --seed 4 --data-dir ";
  writeFile(dir / "land.txt", "wait 1.5\n");
  ASSERT_EQ(run(game + at("first") + " --script " + at("land.txt") + " --dump-scene " + at("landed.json")), 0)
      << errors;
  Json landed = dumpAt("landed.json");
  Json* hero = withComponent(landed, "stick");
  // Asserted before the position is read through the pointer.
  ASSERT_NE(hero, nullptr);
  const double heroX = (*hero)["x"].get<double>(), heroY = (*hero)["y"].get<double>();
  // The ground under its feet: the highest block of its column below it.
  const double column = std::round(heroX / 1.6) * 1.6;
  Json* ground = nullptr;
  // Keeps the highest match seen so far. The x positions are compared with a small tolerance,
  // because the column was computed here and the positions come from the dump.
  for (Json& o : landed["objects"])
    if (o["tag"] == "block" && std::fabs(o["x"].get<double>() - column) < 0.01 && o["y"].get<double>() < heroY &&
        (!ground || o["y"].get<double>() > (*ground)["y"].get<double>()))
      ground = &o;
  ASSERT_NE(ground, nullptr);
  const std::string groundName = (*ground)["name"];
  // Valid in the second run only because that run makes the same objects in the same order.
  // Changing the seed or the opening wait of just one of the two scripts would break the match.
  const long groundId = (*ground)["id"];

  // The same world again (same seed, same frames): the touch now mines that block.
  std::ostringstream script;
  // The opening wait repeats the rehearsal, so the touch meets the world that was measured. The
  // two seconds after it leave time to mine the block and pick up the drop, and mined.json is
  // written before the pause panel opens.
  script << "wait 1.5\ntouchworld " << column << " " << (*ground)["y"].get<double>() << "\nwait 2\ndump "
         << (dir / "mined.json").string() << "\ntap pauseButton\nwait 0.2\ntap backButton\nwait 1\n";
  writeFile(dir / "play.txt", script.str());
  ASSERT_EQ(run(game + at("second") + " --script " + at("play.txt") + " --dump-scene " + at("menu.json")), 0)
      << errors;
  Json mined = dumpAt("mined.json");
  for (Json& o : mined["objects"])
    EXPECT_FALSE(o["id"] == groundId && o["name"] == groundName) << groundName << " was mined";
  // itemName and itemValue run side by side: index 0 of both describes the first slot.
  Json& carried = (*withComponent(mined, "stick"))["components"]["stick"]["inventory"];
  const std::string item = carried["itemName"][0];
  EXPECT_FALSE(item.empty()) << "the character picked the drop up";
  EXPECT_EQ(carried["itemValue"][0], 1);
  // menu.json is written at the end of the run, after the back button and its wait, and so shows
  // the scene the game was left for.
  EXPECT_EQ(dumpAt("menu.json")["scene"], "Menu");

  // run() returns only when the program has ended, so the store is opened after the last write to
  // it.
  std::unique_ptr<KeyValueStore> store = KeyValueStore::openFile((dir / "second/store.sqlite3").string());
  EXPECT_FALSE(store->getString("save1").empty()) << "the world is saved";
  EXPECT_NE(store->getString("saveInventory1").find(item), std::string::npos) << "with the mined item carried";
}

TEST_F(BlockstripRun, AGameLeftThroughThePausePanelContinuesInTheNextRunAsItWas) {
  // Run 1: a new game from the menu; mine two blocks under the character, build one beside it, walk,
  // pause, go back to the menu.
  writeFile(dir / "play.txt",
            "wait 1.7\ntap play\nwait 1.5\n"
            "touchworld 0 -4.8\nwait 1.2\ntouchworld 0 -6.4\nwait 1.2\ntouchworld 1.6 -3.2\nwait 0.5\n"
            "joystick -1 0\nwait 0.3\njoystick 0 0\nwait 1\n"
            "tap pauseButton\nwait 0.2\ntap backButton\nwait 0.5\n");
  // With no --scene the run starts where a player's would and enters the game by the menu's own
  // button.
  ASSERT_EQ(run("--headless --seed 4 --data-dir " + at("data") + " --script " + at("play.txt") + " --dump-scene " +
                at("menu.json")),
            0)
      << errors;
  EXPECT_EQ(dumpAt("menu.json")["scene"].get<std::string>(), "Menu");
  std::string world, inventory, player;
  int day = 0;
  float clock = 0;
  {
    // The inner braces close this store before the second run opens the same file; only the copied
    // values live on.
    auto kv = KeyValueStore::openFile((dir / "data/store.sqlite3").string());
    world = kv->getString("save1");
    inventory = kv->getString("saveInventory1");
    player = kv->getString("savePlayer1");
    day = kv->getInt("dayCount1", 0);
    clock = kv->getFloat("dayClock1", -1);
  }
  // A rough lower bound, asserted so that a missing or nearly empty save stops the test before its
  // parts are compared.
  ASSERT_GT(world.size(), 10000u);
  std::vector<std::string> firstSlot;
  // Slots are parted by slashes, and the fields of a slot by bars. The first slot has to have
  // three, with the item's name first and its number second.
  std::stringstream slot(inventory.substr(0, inventory.find('/')));
  for (std::string field; std::getline(slot, field, '|');) firstSlot.push_back(field);
  ASSERT_EQ(firstSlot.size(), 3u) << inventory;
  const std::string firstItem = firstSlot[0];
  EXPECT_NE(firstItem, "null");
  EXPECT_EQ(firstSlot[1], "1") << "two mined, one built";
  // The world is wrapped in slashes so that its first and last records match like the rest. The
  // bar in front and the slash behind pin both numbers whole: "0|-4.8" is not found in "10|-4.8"
  // or in "0|-4.85".
  auto holds = [](const std::string& w, const std::string& place) {
    return ("/" + w + "/").find("|" + place + "/") != std::string::npos;
  };
  EXPECT_FALSE(holds(world, "0|-4.8")) << "mined";
  EXPECT_FALSE(holds(world, "0|-6.4")) << "mined";
  EXPECT_TRUE(holds(world, "1.6|-3.2")) << "built";
  EXPECT_EQ(day, 1);

  // Run 2, the same data folder: continue from the menu, look, then leave the same way again.
  writeFile(dir / "continue.txt",
            "wait 1.7\ntap loadGame\nwait 0.4\nframes 1\ndump " + (dir / "continued.json").string() +
                "\ntap pauseButton\nframes 1\ntap backButton\nwait 0.5\n");
  // The seed differs from the first run's 4 on purpose of the check: an equal world then has to
  // come from the store, not from being generated again.
  ASSERT_EQ(run("--headless --seed 9 --data-dir " + at("data") + " --script " + at("continue.txt")), 0) << errors;
  Json continued = dumpAt("continued.json");
  EXPECT_EQ(continued["scene"].get<std::string>(), "Staza1");
  const Json* hero = objectNamed(continued, "stick");
  ASSERT_NE(hero, nullptr);
  // The text begins with x, a bar and y. std::stof stops at the first character that is no part of
  // a number, so fields after y do no harm.
  float x = std::stof(player.substr(0, player.find('|'))), y = std::stof(player.substr(player.find('|') + 1));
  // Positions and the day's clock get a small tolerance, as the game runs some frames between the
  // load and the dump; item and day have to match exactly.
  EXPECT_NEAR((*hero)["x"].get<double>(), x, 0.1);
  EXPECT_NEAR((*hero)["y"].get<double>(), y, 0.1);
  EXPECT_EQ((*hero)["components"]["stick"]["inventory"]["itemName"][0].get<std::string>(), firstItem);
  const Json& controller = (*objectNamed(continued, "Main Camera"))["components"]["display"];
  EXPECT_EQ(controller["dayCount"].get<double>(), day);
  EXPECT_NEAR(controller["weatherTime"].get<double>(), clock, 0.05);

  // The second run has saved again by now, so this compares a save with the save made after
  // loading it. A field lost on either way would show here.
  auto kv = KeyValueStore::openFile((dir / "data/store.sqlite3").string());
  EXPECT_EQ(standingRecords(kv->getString("save1")), standingRecords(world)) << "the same blocks";
  EXPECT_EQ(kv->getString("saveInventory1"), inventory);
  EXPECT_EQ(kv->getInt("dayCount1", 0), day);
}
