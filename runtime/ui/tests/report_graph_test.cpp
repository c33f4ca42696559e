// The trend chart as drawn: the texts the category axis shows are whole dates (never cut
// to "…"), as many as fit side by side without touching, from the first date on, also
// after the chart grows; the value axis's ticks lie at round numbers (1, 2 or 5 times a
// power of ten) and cover every point.
#include "runtime/ui/report_graph.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBarCategoryAxis>
#include <QCategoryAxis>
#include <QChart>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "runtime/report/report_control.h"
#include "runtime/report/report_value.h"
#include "runtime/ui/application.h"

namespace {

constexpr const char* kChart =
    "report(name=chart processing=3)\n"
    "query(sql=\"select 1\")\n"
    "result(name=日期 type=date)\nresult(name=余额 type=decimal(2))\n"
    "header(height=0)\ndetail(height=0)\nsummary(height=0)\nfooter(height=0)\n"
    "graph(name=gr_1 x=0 y=0 width=3319 height=696 graphtype=12 category=日期 values=余额 "
    "title=每日余额走势图 category.label=日期 values.label=每日余额)\n";

// A drawn text with its place in the scene.
struct drawn {
  QString text;
  QRectF box;
};

// Every text item of the chart's scene, left to right.
std::vector<drawn> drawn_texts(rt::report_graph& g) {
  std::vector<drawn> out;
  for (QGraphicsItem* item : g.scene()->items()) {
    auto* text = dynamic_cast<QGraphicsTextItem*>(item);
    if (!text || !text->isVisible()) continue;
    out.push_back({text->toPlainText(), text->sceneBoundingRect()});
  }
  std::sort(out.begin(), out.end(),
            [](const drawn& a, const drawn& b) { return a.box.left() < b.box.left(); });
  return out;
}

bool is_date(const QString& s) {
  static const QRegularExpression date(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
  return date.match(s).hasMatch();
}

bool elided(const QString& s) {
  return s.contains(QChar(0x2026)) || s.contains(QStringLiteral("..."));
}

// A chart control with one row a day from 2011-01-01, valued by `value` of the day.
template <typename Value>
void fill(rt::report_control& c, int days, Value value) {
  ASSERT_EQ(c.set_definition_text(kChart, "chart"), 1) << c.last_error();
  const auto day0 = std::chrono::sys_days(std::chrono::year(2011) / 1 / 1);
  for (int i = 0; i < days; ++i) {
    const auto r = c.InsertRow(0);
    ASSERT_EQ(c.SetItem(r, "日期", rt::report_value::of_date({day0 + std::chrono::days(i)})), 1);
    ASSERT_EQ(c.SetItem(r, "余额", rt::report_value::of_double(value(i))), 1);
  }
}

// The names the category axis holds, whichever kind of axis it is.
QStringList category_labels(rt::report_graph& g) {
  QAbstractAxis* axis = g.chart()->axes(Qt::Horizontal).value(0);
  if (auto* named = qobject_cast<QCategoryAxis*>(axis)) return named->categoriesLabels();
  if (auto* bars = qobject_cast<QBarCategoryAxis*>(axis)) return bars->categories();
  return {};
}

// The dates the chart shows, left to right.
std::vector<drawn> drawn_dates(rt::report_graph& g) {
  std::vector<drawn> dates;
  for (const drawn& d : drawn_texts(g)) {
    if (is_date(d.text)) dates.push_back(d);
  }
  return dates;
}

// The chart is laid out: it draws the dates its axis names.
bool settled(rt::report_graph& g) {
  QStringList texts;
  for (const drawn& d : drawn_dates(g)) texts << d.text;
  return g.chart()->plotArea().width() > 0 && !texts.isEmpty() && texts == category_labels(g);
}

// Shows the chart at `size` and waits until it is laid out. False when it never is (the
// checks after it then say what it draws).
bool shown_at(rt::report_graph& g, QSize size) {
  g.resize(size);
  g.show();
  return QTest::qWaitFor([&] { return settled(g); });
}

// The dates drawn are whole, in order, evenly thinned from the first day, apart, and as
// many as fit.
void expect_readable_dates(rt::report_graph& g, int days, const std::string& name) {
  for (const drawn& d : drawn_texts(g))
    EXPECT_FALSE(elided(d.text)) << name << ": " << d.text.toStdString();
  const auto dates = drawn_dates(g);
  ASSERT_FALSE(dates.empty()) << name;
  EXPECT_EQ(dates.front().text, QStringLiteral("2011-01-01")) << name;
  const auto day0 = std::chrono::sys_days(std::chrono::year(2011) / 1 / 1);
  std::vector<int> day_of;
  for (const drawn& d : dates) {
    const auto date = rt::parse_date(d.text.toStdString());
    ASSERT_TRUE(date) << name << ": " << d.text.toStdString();
    day_of.push_back(static_cast<int>((std::chrono::sys_days(*date) - day0).count()));
  }
  if (days > 1) {
    EXPECT_GE(dates.size(), 2u) << name << ": more than the first day";
  }
  for (std::size_t i = 1; i < dates.size(); ++i) {
    EXPECT_EQ(day_of[i] - day_of[i - 1], day_of[1] - day_of[0]) << name << ": even steps";
    EXPECT_LT(dates[i - 1].box.right(), dates[i].box.left()) << name << ": apart";
    // As many as fit: where days are left out, a gap of two label widths would hold one
    // more date with half a width clear on either side.
    if (day_of[i] - day_of[i - 1] < 2) continue;
    const qreal gap = dates[i].box.left() - dates[i - 1].box.right();
    const qreal widest = std::max(dates[i - 1].box.width(), dates[i].box.width());
    EXPECT_LT(gap, 2 * widest) << name << ": " << dates[i - 1].text.toStdString() << " and "
                               << dates[i].text.toStdString() << " leave room for more";
  }
  const int step = dates.size() > 1 ? day_of[1] - day_of[0] : days;
  // The dates named run to within a step of the last day.
  EXPECT_GT(day_of.back() + step, days - 1) << name << ": to the last day";
  if (days <= 3) {
    EXPECT_EQ(static_cast<int>(dates.size()), days) << name << ": every day";
  }
}

TEST(report_graph, CategoryAxisShowsWholeDatesThinnedToFit) {
  struct chart_case {
    const char* name;
    int days;
    QSize size;
  };
  const std::vector<chart_case> cases = {
      {"one day", 1, {800, 500}},
      {"three days", 3, {800, 500}},
      {"a month, narrow", 31, {400, 300}},
      {"three thousand days", 3000, {800, 500}},
      {"three thousand days, wide", 3000, {1600, 900}},
  };
  rt::ensure_application();
  for (const chart_case& k : cases) {
    rt::report_control c;
    fill(c, k.days, [](int i) { return 1000.0 + i; });
    rt::report_graph g;
    g.build(c);
    EXPECT_TRUE(shown_at(g, k.size)) << k.name;
    expect_readable_dates(g, k.days, k.name);
  }
}

TEST(report_graph, GrowingChartNamesMoreDates) {
  rt::ensure_application();
  rt::report_control c;
  fill(c, 3000, [](int i) { return 182132.9 - 77.3 * i; });
  rt::report_graph g;
  g.build(c);
  EXPECT_TRUE(shown_at(g, {800, 500}));
  const std::size_t before = drawn_dates(g).size();
  // Maximised in a large frame.
  g.resize(1600, 900);
  EXPECT_TRUE(QTest::qWaitFor([&] { return drawn_dates(g).size() > before && settled(g); }));
  expect_readable_dates(g, 3000, "grown");
  EXPECT_GE(drawn_dates(g).size(), 2 * before - 1);
}

// The value axis's tick values, low to high.
std::vector<double> value_ticks(rt::report_graph& g) {
  std::vector<double> ticks;
  for (const drawn& d : drawn_texts(g)) {
    bool number = false;
    const double v = d.text.toDouble(&number);
    if (number) ticks.push_back(v);
  }
  std::sort(ticks.begin(), ticks.end());
  return ticks;
}

bool round_number(double step) {
  const double power = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
  const double factor = step / power;
  return std::abs(factor - 1) < 1e-6 || std::abs(factor - 2) < 1e-6 || std::abs(factor - 5) < 1e-6;
}

TEST(report_graph, ValueTicksLieAtRoundNumbersAroundEveryPoint) {
  struct value_case {
    const char* name;
    double first, last;  // values run evenly from first to last
  };
  const std::vector<value_case> cases = {
      {"balances across zero", 182132.9, -47572.2},
      {"cents", 0.01, 0.05},
      {"one value", 100.0, 100.0},
      {"all negative", -1234.56, -9876.54},
      {"millions", 12346678.90, 12346388.22},
  };
  rt::ensure_application();
  for (const value_case& k : cases) {
    rt::report_control c;
    fill(c, 10, [&](int i) { return k.first + (k.last - k.first) * i / 9.0; });
    rt::report_graph g;
    g.build(c);
    EXPECT_TRUE(shown_at(g, {800, 500})) << k.name;
    const auto ticks = value_ticks(g);
    ASSERT_GE(ticks.size(), 3u) << k.name;
    const double step = ticks[1] - ticks[0];
    EXPECT_TRUE(round_number(step)) << k.name << ": step " << step;
    for (std::size_t i = 1; i < ticks.size(); ++i) {
      EXPECT_NEAR(ticks[i] - ticks[i - 1], step, step * 1e-6) << k.name;
    }
    for (double t : ticks) {
      EXPECT_NEAR(t / step, std::round(t / step), 1e-6) << k.name << ": tick " << t;
    }
    EXPECT_LE(ticks.front(), std::min(k.first, k.last)) << k.name;
    EXPECT_GE(ticks.back(), std::max(k.first, k.last)) << k.name;
  }
}

TEST(report_graph, RoundStepCutsTheSpanIntoAtMostTheParts) {
  struct step_case {
    double lo, hi;
    int parts;
    double step;
  };
  const std::vector<step_case> cases = {
      {0, 10, 10, 1},
      {0, 10, 8, 2},
      {0, 10, 4, 5},
      {0, 10, 1, 10},
      {-47572.2, 182132.9, 8, 50000},
      {0.01, 0.05, 8, 0.005},
      {100, 100, 8, 20},
      {-9876.54, -1234.56, 8, 2000},
  };
  for (const step_case& k : cases) {
    EXPECT_DOUBLE_EQ(rt::report_graph::round_step(k.lo, k.hi, k.parts), k.step)
        << k.lo << " to " << k.hi << " in " << k.parts;
  }
}

TEST(report_graph, AnEmptyChartKeepsTheCategoryTitleUnderItsPlot) {
  rt::ensure_application();
  rt::report_control c;
  fill(c, 0, [](int) { return 0.0; });
  rt::report_graph g;
  g.build(c);
  g.resize(600, 400);
  g.show();
  const auto title = [&]() -> std::optional<QRectF> {
    for (const drawn& d : drawn_texts(g)) {
      if (d.text == QStringLiteral("日期")) return d.box;
    }
    return std::nullopt;
  };
  ASSERT_TRUE(QTest::qWaitFor([&] { return g.chart()->plotArea().width() > 0 && title(); }));
  const QRectF plot = g.chart()->plotArea();
  ASSERT_TRUE(QTest::qWaitFor([&] { return title()->top() >= plot.bottom(); }))
      << "title at " << title()->top() << ", plot ends at " << plot.bottom();
  EXPECT_GT(title()->center().x(), plot.left());
  EXPECT_LT(title()->center().x(), plot.right());
}

}  // namespace
