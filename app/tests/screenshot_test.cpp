// The frame after sign-in with a journal-like grid sheet, and the sign-in window: every
// text they draw (titles, menus, status line, grid header and cells, sign-in labels and
// buttons) has a glyph for each character in the font it is drawn with, so no Chinese
// text shows as empty boxes, and the grid area of the grabbed picture is not blank.
// Where the program picks the font itself (report view, sign-in) that font's own
// families must hold the glyphs; the toolkit's default font may rely on its fallback.
// A picture is saved when CASHBOOK_SCREENSHOT names a PNG file; under xvfb-run with
// QT_QPA_PLATFORM=xcb it is a capture of the whole X screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEngine>
#include <QPixmap>
#include <QPushButton>
#include <QRawFont>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextItem>
#include <QTextLayout>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include "app/tests/app_fixture.h"
#include "app/w_login.h"
#include "app/w_mdi.h"
#include "runtime/ui/application.h"
#include "runtime/ui/report_view.h"

namespace {

// One text as a widget drew it.
struct drawn_text {
  QString text;
  QFont font;
};

// A paint device that keeps the texts painted on it with their fonts and draws nothing.
class text_recorder : public QPaintDevice {
 public:
  explicit text_recorder(QSize size) : like_(size, QImage::Format_ARGB32), engine_(this) {}
  ~text_recorder() override = default;

  QPaintEngine* paintEngine() const override { return &engine_; }
  const std::vector<drawn_text>& texts() const { return texts_; }
  // All texts run together, for finding a text split over several drawn items.
  QString joined() const {
    QString all;
    for (const auto& t : texts_) all += t.text;
    return all;
  }

 protected:
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth:
        return like_.width();
      case PdmHeight:
        return like_.height();
      case PdmWidthMM:
        return like_.widthMM();
      case PdmHeightMM:
        return like_.heightMM();
      case PdmNumColors:
        return like_.colorCount();
      case PdmDepth:
        return like_.depth();
      case PdmDpiX:
        return like_.logicalDpiX();
      case PdmDpiY:
        return like_.logicalDpiY();
      case PdmPhysicalDpiX:
        return like_.physicalDpiX();
      case PdmPhysicalDpiY:
        return like_.physicalDpiY();
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
    }
    return 0;
  }

 private:
  class engine : public QPaintEngine {
   public:
    explicit engine(text_recorder* owner) : QPaintEngine(AllFeatures), owner_(owner) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF&, const QTextItem& item) override {
      owner_->texts_.push_back({item.text(), item.font()});
    }
    Type type() const override { return User; }

   private:
    text_recorder* owner_;
  };

  QImage like_;
  mutable engine engine_;
  std::vector<drawn_text> texts_;
};

// The texts `w` draws when painted as it is now.
std::unique_ptr<text_recorder> record(QWidget* w) {
  w->ensurePolished();
  auto rec = std::make_unique<text_recorder>(w->size().expandedTo(QSize(1, 1)));
  w->render(rec.get());
  return rec;
}

bool needs_glyph(char32_t c) {
  return !QChar::isSpace(c) && QChar::category(c) != QChar::Other_Control;
}

// The characters of `t` that have no glyph in `font` as the text is laid out and drawn
// (a missing glyph is drawn as a box); with `own_families` the glyph must also come from
// one of the font's own families, not from the toolkit's substitutes.
QString missing_glyphs(const QString& t, const QFont& font, bool own_families) {
  QString missing;
  QTextLayout layout(t, font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  const QList<QGlyphRun> runs = layout.glyphRuns();
  bool notdef = false;
  for (const QGlyphRun& run : runs) {
    for (quint32 g : run.glyphIndexes()) notdef = notdef || g == 0;
  }
  QStringList families = font.families();
  if (families.isEmpty()) families << font.family();
  const QFontMetrics metrics(font);
  for (char32_t c : t.toUcs4()) {
    if (!needs_glyph(c)) continue;
    bool drawn = metrics.inFontUcs4(c);
    bool in_run = false;
    for (const QGlyphRun& run : runs) in_run = in_run || run.rawFont().supportsCharacter(c);
    bool own = !own_families;
    for (const QString& family : families) {
      QFont single(font);
      single.setFamilies({family});
      single.setStyleStrategy(QFont::NoFontMerging);
      own = own || QRawFont::fromFont(single).supportsCharacter(c);
    }
    if (!drawn || !in_run || !own || notdef) missing += QString::fromUcs4(&c, 1);
  }
  return missing;
}

// Fails when characters of `t` have no glyph in `font`.
void expect_glyphs(const QString& t, const QFont& font, bool own_families, const char* where) {
  const QString missing = missing_glyphs(t, font, own_families);
  EXPECT_TRUE(missing.isEmpty()) << where << ": \"" << t.toStdString() << "\" has no glyph for \""
                                 << missing.toStdString() << "\" in "
                                 << font.families().join(", ").toStdString();
}

// Fails for every drawn text with characters that have no glyph.
void expect_all_glyphs(const text_recorder& rec, bool own_families, const char* where) {
  EXPECT_FALSE(rec.texts().empty()) << where << " draws no text";
  for (const auto& d : rec.texts()) expect_glyphs(d.text, d.font, own_families, where);
}

// Fails for each of `expected` that was not drawn.
void expect_drawn(const text_recorder& rec, const QStringList& expected, const char* where) {
  const QString all = rec.joined();
  for (const QString& e : expected) {
    EXPECT_TRUE(all.contains(e)) << where << " does not draw \"" << e.toStdString() << "\"";
  }
}

// The menu's item texts as drawn (mnemonic marks removed, shortcuts after a tab dropped).
QString shown(const QAction* a) {
  QString t = a->text().section('\t', 0, 0);
  t.replace("&&", QString(QChar(0x1)));
  t.remove('&');
  t.replace(QChar(0x1), "&");
  return t;
}

class journal_like : public rt::window {
 public:
  journal_like() : rt::window(rt::window_type::main), dw_1(new rt::report_view(this)) {
    setObjectName("journal_like");
    setWindowTitle(QString::fromUtf8("现金日记账"));
    set_design_size(3300, 1400);
    place(dw_1, 0, 0, 3300, 1400);
    dw_1->set_dataobject("dw_xjrjzxg");
    for (const auto& r : rows()) {
      const auto n = dw_1->InsertRow(0);
      dw_1->SetItemText(n, "日期", r.date);
      dw_1->SetItemText(n, "摘要", r.text);
      dw_1->SetItemText(n, "借方金额", r.debit);
      dw_1->SetItemText(n, "贷方金额", r.credit);
    }
  }
  struct row {
    const char *date, *text, *debit, *credit;
  };
  static std::vector<row> rows() {
    return {{"2026-03-02", "提取备用金", "5000.00", "0.00"},
            {"2026-03-02", "支付办公用品费", "0.00", "326.50"},
            {"2026-03-03", "收到零星货款", "1280.00", "0.00"},
            {"2026-03-03", "报销差旅费", "0.00", "1460.00"},
            {"2026-03-03", "支付快递费", "0.00", "58.00"},
            {"2026-03-04", "收回职工借款", "800.00", "0.00"}};
  }
  rt::report_view* dw_1;
};

// Waits until the window of `w` is on the screen, then handles every event posted meanwhile
// (layouts, the sheets' placing), so that what is drawn next is the settled window.
void wait_shown(QWidget* w) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w->window()));
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
}

class w_mdi_screenshot_test : public app_test::ui_fixture {
 protected:
  void SetUp() override {
    ui_fixture::SetUp();
    QImage picture(800, 500, QImage::Format_RGB888);
    picture.fill(QColor(200, 220, 235));
    ASSERT_TRUE(picture.save(dir_.filePath("background.bmp"), "BMP"));
    frame_ = new app::w_mdi;
    rt::Open(frame_);
    frame_->setpicture(dir_.filePath("background.bmp").toStdString(), true);
    sheet_ = new journal_like;
    frame_->OpenSheet(sheet_);
    frame_->mdi_1()->activeSubWindow()->move(40, 40);
    wait_shown(frame_);
  }

  // The menus of the menu bar and their submenus.
  std::vector<QMenu*> menus() const {
    std::vector<QMenu*> all;
    for (QAction* a : frame_->menu_bar()->actions()) {
      if (a->menu()) all.push_back(a->menu());
    }
    for (std::size_t i = 0; i < all.size(); ++i) {
      for (QAction* a : all[i]->actions()) {
        if (a->menu()) all.push_back(a->menu());
      }
    }
    return all;
  }

  QTemporaryDir dir_;
  app::w_mdi* frame_ = nullptr;
  journal_like* sheet_ = nullptr;
};

TEST_F(w_mdi_screenshot_test, FrameTextsHaveGlyphs) {
  // The window title is drawn by the window manager in the frame's font.
  expect_glyphs(frame_->windowTitle(), frame_->font(), false, "frame title");

  const auto whole_rec = record(frame_);
  const text_recorder& whole = *whole_rec;
  expect_all_glyphs(whole, false, "frame");
  QStringList bar;
  for (QAction* a : frame_->menu_bar()->actions()) bar << shown(a);
  ASSERT_FALSE(bar.isEmpty());
  expect_drawn(whole, bar, "menu bar");
  expect_drawn(whole, {sheet_->windowTitle()}, "sheet title bar");
  if (!frame_->status_bar()->currentMessage().isEmpty()) {
    expect_drawn(whole, {frame_->status_bar()->currentMessage()}, "status line");
  }

  for (QMenu* m : menus()) {
    m->adjustSize();
    const auto items_rec = record(m);
    const text_recorder& items = *items_rec;
    QStringList texts;
    for (QAction* a : m->actions()) {
      if (!a->isSeparator() && a->isVisible()) texts << shown(a);
    }
    const std::string where = "menu " + m->title().toStdString();
    expect_all_glyphs(items, false, where.c_str());
    expect_drawn(items, texts, where.c_str());
  }
}

TEST_F(w_mdi_screenshot_test, GridTextsHaveGlyphsInTheFontsTheReportPicks) {
  const auto grid_rec = record(sheet_->dw_1->viewport());
  const text_recorder& grid = *grid_rec;
  expect_all_glyphs(grid, true, "grid");
  // The header and every row's cells are among the drawn texts.
  QStringList cells;
  rt::report_view* view = sheet_->dw_1;
  for (const auto& line : view->visible_lines()) {
    if (line.band != "header" && line.band != "detail") continue;
    for (const char* column : {"日期", "摘要", "借方金额", "贷方金额"}) {
      const QString t = QString::fromStdString(view->shown_text(line, column)).trimmed();
      if (!t.isEmpty()) cells << t;
    }
  }
  for (const auto& r : journal_like::rows()) cells << QString::fromUtf8(r.text);
  expect_drawn(grid, cells, "grid");
}

TEST_F(w_mdi_screenshot_test, GridAreaOfThePictureIsNotBlank) {
  const QImage shot = frame_->grab().toImage();
  rt::report_view* view = sheet_->dw_1;
  const QRect area(view->viewport()->mapTo(frame_, QPoint(0, 0)), view->viewport()->size());
  ASSERT_TRUE(shot.rect().contains(area)) << "grid lies outside the frame's picture";
  std::map<QRgb, int> counts;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) ++counts[shot.pixel(x, y)];
  }
  int background = 0;
  for (const auto& [rgb, n] : counts) background = std::max(background, n);
  const int total = area.width() * area.height();
  // Six rows of text and a header leave far more than a few hundred drawn pixels.
  EXPECT_GT(total - background, 300) << "grid area is blank";
}

TEST_F(w_mdi_screenshot_test, FrameWithJournalGrid) {
  const char* target = std::getenv("CASHBOOK_SCREENSHOT");
  if (!target || !*target) GTEST_SKIP() << "CASHBOOK_SCREENSHOT not set";
  QMenuBar* bar = frame_->menu_bar();
  QMenu* menu = bar->actions()[1]->menu();
  menu->popup(bar->mapToGlobal(bar->actionGeometry(bar->actions()[1]).bottomLeft()));
  wait_shown(menu);
  QPixmap shot = QGuiApplication::platformName() == "xcb"
                     ? QGuiApplication::primaryScreen()->grabWindow(0)
                     : frame_->grab();
  ASSERT_TRUE(shot.save(QString::fromUtf8(target), "PNG"));
}

using w_login_screenshot_test = app_test::sign_in_fixture;

TEST_F(w_login_screenshot_test, TextsHaveGlyphsInTheWindowFonts) {
  app::w_login* const w = login();
  ASSERT_NE(w, nullptr);
  wait_shown(w);
  expect_glyphs(w->windowTitle(), w->font(), true, "sign-in title");
  const auto rec_ptr = record(w);
  const text_recorder& rec = *rec_ptr;
  expect_all_glyphs(rec, true, "sign-in");
  QStringList texts = {w->st_1->text(), w->st_4->text(), w->gb_1->title(), w->cb_1->text(),
                       w->cb_2->text()};
  for (QString& t : texts) t.remove('&');
  texts.removeAll(QString());
  expect_drawn(rec, texts, "sign-in");
}

}  // namespace
