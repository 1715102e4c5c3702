/*
 * Tests the progress window and ShortenStatus. ShortenStatus keeps a status line whole when its
 * pixel width fits; otherwise it keeps equal runs of characters from each end around three dots.
 * The window tests drive WindowInteraction, whose ShowStatus processes pending events while the
 * window is open. Timers set up beforehand therefore stand in for the user clicking or typing
 * during a pass.
 */
#include "ui/frmDelUn.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "tests/ui/ui_harness.h"
#include "ui/interaction.h"

namespace mopwise::test {
namespace {

struct ShortenCase {
  const char* name;
  int characters;
  int textWidth;
  int lineWidth;
  // side is the expected count of characters kept at each end when the text is shortened.
  int side;  // -1: unchanged; 0: "..." alone
};

void PrintTo(const ShortenCase& c, std::ostream* os) { *os << c.name; }

class ShortenStatusTest : public testing::TestWithParam<ShortenCase> {};

// The rule the cases trace, all in integer division: average = textWidth / characters, or 1 when
// that is 0; fit = lineWidth / average; side = (fit - 3 * average) / 2. A negative side leaves
// only the three dots.
TEST_P(ShortenStatusTest, FollowsTheIntegerRule) {
  const ShortenCase& c = GetParam();
  QString text;
  // Letters cycle from a to z so the kept start and end can be told apart.
  for (int i = 0; i < c.characters; ++i) text += QChar(u'a' + i % 26);
  const QString shown = ShortenStatus(text, c.textWidth, c.lineWidth);
  if (c.side < 0) {
    EXPECT_EQ(shown, text);
  } else if (c.side == 0) {
    EXPECT_EQ(shown, "...");
  } else {
    EXPECT_EQ(shown, text.left(c.side) + "..." + text.right(c.side));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShortenStatusTest,
    testing::Values(ShortenCase{"exactly_as_wide", 100, 652, 652, -1},
                    // one pixel wider: average 6, fit 108, side (108 - 18) / 2
                    ShortenCase{"one_pixel_wider", 100, 653, 652, 45},
                    // average 7, fit 93, side (93 - 21) / 2
                    ShortenCase{"two_hundred_characters", 200, 1400, 652, 36},
                    // average 15, fit 43, side (43 - 45) / 2 = -1
                    ShortenCase{"wide_characters", 100, 1500, 652, 0},
                    // fewer pixels than characters: the average counts as 1
                    // pixel instead of dividing by zero; side (652 - 3) / 2
                    ShortenCase{"narrower_than_a_pixel", 1000, 700, 652, 324}),
    [](const auto& info) { return info.param.name; });

TEST(ShortenStatus, CountsCharactersNotUtf16Halves) {
  // Four characters outside the basic plane, each two UTF-16 units.
  const QString text = QString::fromUtf8("\xF0\x9F\x98\x80\xF0\x9F\x98\x81\xF0\x9F\x98\x82\xF0\x9F\x98\x83") +
                       QString(96, QChar(u'x'));
  // 100 characters, average 7, fit 93, side 36: the first 4 kept whole.
  const QString shown = ShortenStatus(text, 700, 652);
  // Four surrogate pairs make eight UTF-16 units, so a prefix of whole characters starts with
  // text.left(8).
  EXPECT_TRUE(shown.startsWith(text.left(8)));
  // toUcs4 counts code points: 36 kept at each end plus the three dots.
  EXPECT_EQ(shown.toUcs4().size(), 36 + 3 + 36);
}

class ProgressWindowTest : public testing::Test {
 protected:
  // Closing in TearDown keeps a window from one test out of the next, even after a failed
  // assertion.
  void TearDown() override { CloseProgressWindow(); }
  InterfaceTexts texts;
};

TEST_F(ProgressWindowTest, ShowsTextsAndTheStatusLine) {
  texts.Set(TextId::FoldersIsClearingNow, "Clearing now");
  texts.Set(TextId::Cancel, "Stop");
  TfrmDel* window = OpenProgressWindow("Mopwise 2.2.2.5", texts, nullptr);
  ASSERT_EQ(FindProgressWindow(), window);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), "Mopwise 2.2.2.5");
  EXPECT_EQ(window->Label2->text(), "Clearing now");
  EXPECT_EQ(window->Button1->text(), "Stop");
  EXPECT_EQ(window->pnlDirectory->text(), "C:\\Temp");

  window->ShowStatus("/tmp/short");
  EXPECT_EQ(window->pnlDirectory->text(), "/tmp/short");
  const std::string wide = "/" + std::string(400, 'w') + "/end";
  window->ShowStatus(wide);
  // FlushStatus puts the pending text on the label before it is read, since a status right after
  // another is not always painted at once.
  window->FlushStatus();
  const QString shown = window->pnlDirectory->text();
  EXPECT_TRUE(shown.startsWith("/www") && shown.endsWith("w/end") && shown.contains("..."));
  // The shortened text must be narrower than the label in the window's font.
  EXPECT_LT(window->fontMetrics().horizontalAdvance(shown), window->pnlDirectory->width());

  CloseProgressWindow();
  EXPECT_EQ(FindProgressWindow(), nullptr);
}

TEST_F(ProgressWindowTest, ANoticeFindsTheLatestStatusShown) {
  WindowInteraction user(texts, nullptr, nullptr);
  user.OpenProgressWindow("Mopwise");
  // Texts come faster than frames: most are not painted as they come.
  for (int i = 0; i < 1000; ++i) user.ShowStatus("/tree/folder" + std::to_string(i));
  QString shownWithNotice;
  ModalScript notices;
  // ModalScript runs this when the notice box opens: it reads the label at that moment, then
  // presses Ok so that ShowNotice can return.
  notices.Then([&](QWidget* box) {
    shownWithNotice = FindProgressWindow()->pnlDirectory->text();
    qobject_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
  });
  user.ShowNotice("Could not delete /tree/folder999/x");
  EXPECT_EQ(shownWithNotice, "/tree/folder999");
}

TEST_F(ProgressWindowTest, StatusWithoutWindowHandlesNoEvents) {
  WindowInteraction user(texts, nullptr, nullptr);
  bool ran = false;
  // A zero-delay timer runs only when events are processed, so its firing only after processEvents
  // shows that ShowStatus did not process them.
  QTimer::singleShot(0, qApp, [&] { ran = true; });
  user.ShowStatus("nothing");
  EXPECT_FALSE(ran);
  QCoreApplication::processEvents();
  EXPECT_TRUE(ran);
}

TEST_F(ProgressWindowTest, CancelStopsAtTheNextStatus) {
  WindowInteraction user(texts, nullptr, nullptr);
  user.OpenProgressWindow("Mopwise");
  // The click runs inside ShowStatus's event processing, which then raises RunCancelled.
  QTimer::singleShot(0, qApp, [] { FindProgressWindow()->Button1->click(); });
  EXPECT_THROW(user.ShowStatus("a"), RunCancelled);
  // The window stays until the pass closes it.
  EXPECT_NE(FindProgressWindow(), nullptr);
}

TEST_F(ProgressWindowTest, TabDuringAPassMovesTheFocusToCancel) {
  QWidget other;
  auto* box = new QCheckBox("switch", &other);
  auto* next = new QCheckBox("next", &other);
  next->move(0, 30);
  other.show();
  QApplication::setActiveWindow(&other);
  box->setFocus();
  int tabsDelivered = 0;
  struct Counter : QObject {
    int* count;
    explicit Counter(int* c) : count(c) {}
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::KeyPress) ++*count;
      return false;
    }
  } counter(&tabsDelivered);
  box->installEventFilter(&counter);

  // Activation and focus are set again after the progress window opens, so the Tab starts from the
  // box.
  WindowInteraction user(texts, &other, nullptr);
  user.OpenProgressWindow("Mopwise");
  QApplication::setActiveWindow(&other);
  box->setFocus();
  QTimer::singleShot(0, qApp, [box] { QTest::keyClick(box, Qt::Key_Tab); });
  user.ShowStatus("a");
  QCoreApplication::processEvents();
  EXPECT_EQ(tabsDelivered, 1);  // the key still reached the box
  // Even so, focus ends on the progress window's Cancel button.
  EXPECT_TRUE(FindProgressWindow()->Button1->hasFocus());
}

}  // namespace
}  // namespace mopwise::test
