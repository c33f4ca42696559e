// The band painter never draws a number, a date or a time cut: every definition, shown with
// rows holding the widest values its columns take (the value rule's largest negative amounts,
// the smallest long), is painted through a paint engine that records each text drawn with
// its extent, and each such text lies within its cell, or the cell shows a row of '#'.
#include "runtime/ui/band_painter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QTextItem>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/report/value_rule.h"
#include "runtime/ui/application.h"
#include "runtime/ui/report_view.h"

namespace {

namespace fs = std::filesystem;

// Records every text item drawn, with its horizontal extent and the clip it was drawn in.
class recording_engine : public QPaintEngine {
 public:
  struct drawn {
    QString text;
    qreal left;
    qreal right;
    QRectF clip;
  };
  recording_engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState&) override {}
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  // Everything but text is drawn nowhere.
  void drawRects(const QRect*, int) override {}
  void drawRects(const QRectF*, int) override {}
  void drawLines(const QLine*, int) override {}
  void drawLines(const QLineF*, int) override {}
  void drawEllipse(const QRectF&) override {}
  void drawEllipse(const QRect&) override {}
  void drawPath(const QPainterPath&) override {}
  void drawPoints(const QPointF*, int) override {}
  void drawPoints(const QPoint*, int) override {}
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
  void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
  void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
  void drawTextItem(const QPointF& at, const QTextItem& item) override {
    const QPainter* p = painter();
    texts.push_back({item.text(), at.x(), at.x() + item.width(),
                     p->hasClipping() ? p->clipBoundingRect() : QRectF()});
  }
  Type type() const override { return QPaintEngine::User; }

  std::vector<drawn> texts;
};

class recording_device : public QPaintDevice {
 public:
  QPaintEngine* paintEngine() const override { return &engine; }
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth:
        return 5000;
      case PdmHeight:
        return 2000;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return 96;
      case PdmDepth:
        return 32;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
      default:
        return QPaintDevice::metric(m);
    }
  }
  mutable recording_engine engine;
};

// The widest text a column's type takes: the most negative amount of its scale, the
// smallest long, a number of 15 digits; a late date; a short text elsewhere.
std::string widest_value(const rt::column_type& t) {
  using base = rt::column_type::base;
  switch (t.kind) {
    case base::decimal:
      return (-rt::value_rule::decimal_limit(t.size)).to_string();
    case base::long_:
      return std::to_string(rt::value_rule::min_long);
    case base::number:
      return "-999999999999999";
    case base::date:
      return "2026-12-31";
    case base::datetime:
      return "2026-12-31 23:59:59";
    case base::time:
      return "23:59:59";
    default:
      return "x";
  }
}

// A number, a date or a time as drawn, or the '#' of one that does not fit.
bool is_quantity_text(const QString& text) {
  if (text.isEmpty()) return false;
  return std::all_of(text.begin(), text.end(),
                     [](QChar c) { return c.isDigit() || QStringLiteral("-+.,:# %").contains(c); });
}

TEST(band_painter_test, NoNumberOrDateIsDrawnCutOnAnyDefinition) {
  rt::ensure_application();
  int definitions = 0;
  int whole = 0;
  int hashes = 0;
  std::vector<fs::path> files;
  for (const auto& f : fs::directory_iterator(fs::path(rt::report_directory())))
    if (f.path().extension() == ".rpt") files.push_back(f.path());
  std::sort(files.begin(), files.end());
  ASSERT_GE(files.size(), 18u);
  for (const fs::path& file : files) {
    const std::string name = file.stem().string();
    SCOPED_TRACE(name);
    rt::report_view view;
    ASSERT_EQ(view.set_dataobject(name), 1) << view.last_error();
    if (view.definition().processing() == 3) continue;  // a graph draws no cells
    ++definitions;
    // Two rows of the widest values: running sums and totals grow wider still.
    for (int i = 0; i < 2; ++i) {
      const std::int32_t row = view.InsertRow(0);
      for (const auto& column : view.definition().columns()) {
        EXPECT_EQ(view.SetItemText(row, column.name, widest_value(column.type)), 1)
            << column.name << " " << widest_value(column.type) << ": " << view.refusal();
      }
    }
    view.resize(4000, 1200);
    view.show();
    QCoreApplication::processEvents();

    recording_device device;
    {
      QPainter painter(&device);
      rt::band_painter(view, painter).paint(view.visible_lines());
    }
    for (const auto& t : device.engine.texts) {
      if (!is_quantity_text(t.text)) continue;
      // What shows of a text is what lies within the clip it is drawn in: the cell's, met
      // with the rectangle the text is laid out in.
      ASSERT_FALSE(t.clip.isEmpty()) << t.text.toStdString();
      EXPECT_GE(t.left, t.clip.left() - 0.5) << t.text.toStdString() << " cut on the left";
      EXPECT_LE(t.right, t.clip.right() + 0.5) << t.text.toStdString() << " cut on the right";
      if (t.text.startsWith('#')) {
        ++hashes;
        // Filled: no room for another '#' in the cell (the clip is two pixels wider on
        // each side).
        EXPECT_GT(t.right - t.left + (t.right - t.left) / t.text.size(), t.clip.width() - 4)
            << t.text.toStdString();
      } else {
        ++whole;
      }
    }
  }
  EXPECT_GE(definitions, 15);
  EXPECT_GT(whole, 0);
  EXPECT_GT(hashes, 0);
}

// A view painted again draws what it drew (its texts now from their kept layouts), and after
// a Modify of an object's place, alignment or font it draws what a view that never painted
// before draws with the same change.
TEST(band_painter_test, KeptLayoutFactsFollowModifyAndRepaintTheSame) {
  rt::ensure_application();
  const auto filled = [](rt::report_view& view) {
    ASSERT_EQ(view.set_dataobject("dw_yhrjz"), 1) << view.last_error();
    const char* amounts[] = {"1", "-12345.67", "0.5", "99999999.99"};
    for (const char* a : amounts) {
      const std::int32_t row = view.InsertRow(0);
      ASSERT_EQ(view.SetItemText(row, "日期", "2011-04-01"), 1);
      ASSERT_EQ(view.SetItemText(row, "借方金额", a), 1) << view.refusal();
      ASSERT_EQ(view.SetItemText(row, "勾对", row % 2 ? "1" : "0"), 1);
    }
    view.resize(900, 300);
    view.show();
    QCoreApplication::processEvents();
  };
  rt::report_view view;
  filled(view);
  const QImage first = view.grab().toImage();
  EXPECT_EQ(view.grab().toImage(), first);

  const std::string amount = "借方金额";
  const std::string changes[] = {amount + ".alignment='0'", amount + ".x='40'",
                                 amount + ".font.height='-14'", amount + ".font.weight='700'"};
  for (const std::string& change : changes) {
    SCOPED_TRACE(change);
    ASSERT_EQ(view.Modify(change), "");
    rt::report_view fresh;
    filled(fresh);
    for (const std::string& c : changes) {
      ASSERT_EQ(fresh.Modify(c), "");
      if (c == change) break;
    }
    const QImage changed = view.grab().toImage();
    EXPECT_NE(changed, first);
    EXPECT_EQ(changed, fresh.grab().toImage());
  }
}

}  // namespace
