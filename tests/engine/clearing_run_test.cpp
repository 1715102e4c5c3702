/*
 * Tests RunClearing end to end on a real folder tree built through EngineHarness. The harness's
 * user double records each progress event as text ("open:", "status:", "ask:", "close"), answers
 * from a queue and can run a hook on each status. Each test sets switches and lists in the
 * harness's ProgramState, runs from inside the start folder and compares the surviving entries
 * with the recorded events. Together the tests fix the order of a run: clean, ask, wipe and remove
 * the listed folders, empty the trash, close. A table at the end checks CommaText, which builds
 * the folder lists shown in the question.
 */
#include "engine/clearing_run.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/errors.h"
#include "tests/support/engine_harness.h"

namespace mopwise {
namespace {

using test::EngineHarness;
using test::InFolder;
using Strings = std::vector<std::string>;
using Entries = std::set<std::string>;

const std::string kCaption = "Mopwise 2.2.2.5";

// Every run cleans *.tmp, with the progress window starting closed; each test adds its own
// switches and lists.
struct RunHarness : EngineHarness {
  RunHarness() {
    user.progressOpen = false;
    state.memExt = {"*.tmp"};
  }
  void Run() {
    // RunClearing cleans the current folder, so the run is made from inside start.
    InFolder here(tree.Path("start"));
    RunClearing(ctx, kCaption);
  }
};

TEST(RunClearing, AllSwitchesOffCleansOnlyTheCurrentFolder) {
  RunHarness h;
  h.tree.File("start/a.tmp");
  h.tree.File("start/sub/b.tmp");
  h.tree.File("listed/c");
  h.state.memDir = {h.tree.Path("listed")};
  h.Run();
  // memDir is set but cbxDir is off, so listed/c stays and no question is asked.
  EXPECT_EQ(h.tree.Entries(), (Entries{"start", "start/sub", "start/sub/b.tmp", "listed", "listed/c"}));
  EXPECT_EQ(h.user.events, (Strings{"open:" + kCaption, "status:" + h.tree.Path("start"), "close"}));
}

TEST(RunClearing, SubfoldersCleanTheWholeTreeWithTheSameList) {
  RunHarness h;
  h.tree.File("start/a.tmp");
  h.tree.File("start/sub/b.tmp");
  h.tree.File("start/sub/c.txt");
  h.options().cbxSubFolders = true;
  h.Run();
  EXPECT_EQ(h.tree.Entries(), (Entries{"start", "start/sub", "start/sub/c.txt"}));
}

TEST(RunClearing, AsksBeforeTheFolderPhaseAndNoSkipsIt) {
  RunHarness h;
  h.tree.Folder("start");
  h.tree.File("dir one/x");
  h.tree.File("gone/y");
  h.state.memDir = {h.tree.Path("dir one")};
  h.state.memDeleteFolders = {h.tree.Path("gone")};
  h.options().cbxDir = true;
  h.options().cbxEmptyRecycled = true;
  h.user.answers = {false};
  h.Run();
  // Answering No skips both lists entirely, yet the trash is still emptied afterwards.
  EXPECT_EQ(h.tree.Entries(), (Entries{"start", "dir one", "dir one/x", "gone", "gone/y"}));
  // The question is the text, then ": \r", the memDir list as CommaText (quoted here for its
  // blank), "\r", and then the memDeleteFolders list.
  const std::string question = "ask:" + kCaption + ":" + h.Text(TextId::AYouReadyToDelete) + ": \r\"" +
                               h.tree.Path("dir one") + "\"\r" + h.tree.Path("gone");
  EXPECT_EQ(h.user.events, (Strings{"open:" + kCaption, "status:" + h.tree.Path("start"), question,
                                    "status:" + h.Text(TextId::EmptyRecycledNow), "close"}));
  EXPECT_EQ(h.fs.emptied, 1);
}

TEST(RunClearing, YesWipesBothListsThenRemovesTheSecond) {
  RunHarness h;
  h.tree.Folder("start");
  h.tree.File("both/x");
  h.tree.File("both/sub/y");
  h.tree.File("kept/z");
  // "both" is first wiped as part of memDir, so removing it afterwards finds it empty and brings
  // no notice; "kept" loses its file but stays.
  h.state.memDir = {h.tree.Path("kept"), h.tree.Path("both")};
  h.state.memDeleteFolders = {h.tree.Path("both")};
  h.options().cbxDir = true;
  h.Run();
  EXPECT_EQ(h.tree.Entries(), (Entries{"start", "kept"}));
  EXPECT_TRUE(h.user.Notices().empty());
  EXPECT_EQ(h.fs.emptied, 0);
}

TEST(RunClearing, WithoutWarningsTheFolderPhaseRunsUnasked) {
  RunHarness h;
  h.tree.Folder("start");
  h.tree.File("gone/y");
  // "never" does not exist, yet with ShowWarnings off neither of its notices appears.
  h.state.memDeleteFolders = {h.tree.Path("gone"), h.tree.Path("never")};
  h.options().cbxDir = true;
  h.options().ShowWarnings = false;
  h.user.answers = {false};  // would say No if asked
  h.Run();
  EXPECT_EQ(h.tree.Entries(), Entries{"start"});
  for (const std::string& event : h.user.events) EXPECT_NE(event.rfind("ask:", 0), 0u) << event;
  EXPECT_TRUE(h.user.Notices().empty());
}

TEST(RunClearing, EmptyListsStillAsk) {
  RunHarness h;
  h.tree.Folder("start");
  h.options().cbxDir = true;
  h.Run();
  // Index 2 comes right after the open and status events; with both lists empty, nothing stands
  // between the two separators.
  EXPECT_EQ(h.user.events[2], "ask:" + kCaption + ":" + h.Text(TextId::AYouReadyToDelete) + ": \r\r");
}

TEST(RunClearing, MissingFolderToDeleteBringsBothNoticesInOrder) {
  RunHarness h;
  h.tree.Folder("start");
  const std::string none = h.tree.Path("none");
  h.state.memDeleteFolders = {none};
  h.options().cbxDir = true;
  h.Run();
  // The first notice comes from wiping the folder, since memDeleteFolders is wiped too; the second
  // comes from trying to remove it.
  EXPECT_EQ(h.user.Notices(), (Strings{h.Text(TextId::Folder) + " " + none + " " + h.Text(TextId::NotExists),
                                       h.Text(TextId::ErrorOndeleting) + " " + none}));
}

TEST(RunClearing, AnErrorEndsThePassWhereItHappened) {
  RunHarness h;
  // The stored mark line makes the pass over the start folder throw ConversionError before a.tmp
  // is deleted.
  h.StoreMarks("*.tmp=$QQ\n");
  h.tree.File("start/a.tmp");
  h.tree.File("wipe/x");
  h.state.memDir = {h.tree.Path("wipe")};
  h.options().cbxDir = true;
  h.options().cbxEmptyRecycled = true;
  EXPECT_THROW(h.Run(), ConversionError);
  EXPECT_EQ(h.tree.Entries(), (Entries{"start", "start/a.tmp", "wipe", "wipe/x"}));
  // No question, no trash, and the progress window is left to the caller.
  EXPECT_EQ(h.user.events, (Strings{"open:" + kCaption, "status:" + h.tree.Path("start")}));
  EXPECT_EQ(h.fs.emptied, 0);
}

TEST(RunClearing, RecycledItemsAreGoneForGoodWhenTheTrashIsEmptiedLast) {
  RunHarness h;
  h.tree.File("start/a.tmp");
  h.tree.File("gone/y");
  h.state.memDeleteFolders = {h.tree.Path("gone")};
  h.options().cbxDir = true;
  h.options().cbxDeleteToRecycled = true;
  h.options().cbxEmptyRecycled = true;
  h.Run();
  EXPECT_EQ(h.tree.Entries(), Entries{"start"});
  // Trash order: the start folder's file first, then the folder's contents as it is wiped, then
  // the folder itself as it is removed.
  EXPECT_EQ(h.fs.trashed, (Strings{h.tree.Path("start/a.tmp"), h.tree.Path("gone/y"), h.tree.Path("gone")}));
  // Emptying the trash last leaves none of the trashed names under the test home's trash files
  // folder.
  const std::string files = test::TestBase() + "/home/.local/share/Trash/files";
  struct stat st{};
  EXPECT_NE(lstat((files + "/a.tmp").c_str(), &st), 0);
  EXPECT_NE(lstat((files + "/gone").c_str(), &st), 0);
}

TEST(RunClearing, ASwitchTickedDuringTheRunCountsFromTheNextDecision) {
  RunHarness h;
  h.tree.File("start/a.tmp");
  h.tree.File("start/sub/b.tmp");
  h.options().cbxSubFolders = true;
  // When the run shows the subfolder, the user ticks "send to trash".
  h.user.onStatus = [&](const std::string& status) {
    // The start folder's status passes without the change, so a.tmp is deleted outright; b.tmp,
    // handled after this status, goes to the trash.
    if (status == h.tree.Path("start") + "/sub") h.options().cbxDeleteToRecycled = true;
  };
  h.Run();
  EXPECT_EQ(h.tree.Entries(), (Entries{"start", "start/sub"}));
  EXPECT_EQ(h.fs.trashed, Strings{h.tree.Path("start/sub/b.tmp")});
}

TEST(RunClearing, CancelFromTheStatusStopsEverything) {
  RunHarness h;
  h.tree.File("start/a.tmp");
  h.tree.File("start/sub/b.tmp");
  h.options().cbxSubFolders = true;
  h.options().cbxEmptyRecycled = true;
  h.user.onStatus = [&](const std::string& status) {
    // Throwing from the first status ends the run before any file is deleted or the trash is
    // emptied, and the exception leaves RunClearing as it was thrown.
    if (status == h.tree.Path("start")) throw RunCancelled{};
  };
  EXPECT_THROW(h.Run(), RunCancelled);
  EXPECT_EQ(h.tree.Entries(), (Entries{"start", "start/a.tmp", "start/sub", "start/sub/b.tmp"}));
  EXPECT_EQ(h.fs.emptied, 0);
}

// A list and the CommaText it must give.
struct CommaCase {
  Strings list;
  std::string text;
};

// Lets gtest show the expected text when a case fails.
void PrintTo(const CommaCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class CommaTextTable : public testing::TestWithParam<CommaCase> {};

TEST_P(CommaTextTable, QuotesWhatNeedsIt) { EXPECT_EQ(CommaText(GetParam().list), GetParam().text); }

// Items are quoted when empty or when they hold a blank, a quote, a comma or a tab, and inner
// quotes are doubled. A lone empty item gives two quote marks, while an empty item after another
// leaves only the comma. Cyrillic letters need no quotes.
INSTANTIATE_TEST_SUITE_P(Table, CommaTextTable,
                         testing::Values(CommaCase{{}, ""}, CommaCase{{""}, "\"\""},
                                         CommaCase{{"/a", "/b"}, "/a,/b"}, CommaCase{{"/a", ""}, "/a,"},
                                         CommaCase{{"with blank"}, "\"with blank\""},
                                         CommaCase{{"say \"hi\""}, "\"say \"\"hi\"\"\""},
                                         CommaCase{{"a,b"}, "\"a,b\""}, CommaCase{{"tab\there"}, "\"tab\there\""},
                                         CommaCase{{"Папка"}, "Папка"}));

}  // namespace
}  // namespace mopwise
