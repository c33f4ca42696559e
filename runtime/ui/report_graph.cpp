// The line chart of a graph definition; see report_graph.h.
#include "runtime/ui/report_graph.h"

#include <QCategoryAxis>
#include <QChart>
#include <QFontMetricsF>
#include <QLineSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <map>

#include "runtime/report/report_control.h"
#include "runtime/ui/font_mapper.h"

namespace rt {
namespace {

// Parts the side axis is cut into at most.
constexpr int kValueParts = 8;
// Room a category name needs beside its text: the axis's padding on both sides and a gap.
constexpr qreal kLabelRoom = 16;
// The share of the view's width the plot area is taken to have before the chart's first layout.
constexpr qreal kUnlaidPlotShare = 0.8;

// A property text without the quotes a definition may keep around it.
std::string unquoted(std::string s) {
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) {
    return s.substr(1, s.size() - 2);
  }
  return s;
}

// The side axis from the lowest to the highest value, widened to whole steps, with a tick
// at every step and labels with the step's decimals.
void set_round_range(QValueAxis& axis, double lo, double hi) {
  const double step = report_graph::round_step(lo, hi, kValueParts);
  double from = std::floor(lo / step) * step;
  double to = std::ceil(hi / step) * step;
  if (to - from < step / 2) {  // one value, on a tick: a step on either side
    from -= step;
    to += step;
  }
  axis.setRange(from, to);
  axis.setTickCount(static_cast<int>(std::lround((to - from) / step)) + 1);
  const int decimals = std::max(0, static_cast<int>(-std::floor(std::log10(step) + 1e-9)));
  axis.setLabelFormat(QStringLiteral("%.") + QString::number(decimals) + QStringLiteral("f"));
}

}  // namespace

report_graph::report_graph(QWidget* parent) : QChartView(parent) {
  // The view starts with an empty chart of its own; setting another here would leave that
  // one undeleted, as the view only deletes the chart it shows.
  setRenderHint(QPainter::Antialiasing);
}

QString report_graph::title() const { return chart()->title(); }

double report_graph::round_step(double lo, double hi, int parts) {
  const double span = std::abs(hi - lo);
  // No span (one value): a step of the value's own size, at least 1.
  const double raw = span > 0 ? span / std::max(1, parts) : std::max(1.0, std::abs(hi)) / parts;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (const double factor : {1.0, 2.0, 5.0}) {
    if (factor * power >= raw * (1 - 1e-9)) return factor * power;
  }
  return 10 * power;
}

void report_graph::build(report_control& control) {
  points_.clear();
  categories_.clear();
  category_axis_ = nullptr;
  label_step_ = 0;
  auto* chart = new QChart;
  chart->legend()->hide();
  const report_definition& def = control.definition();
  const report_object* graph = nullptr;
  for (const auto& obj : def.objects()) {
    if (obj.kind() == "graph") graph = &obj;
  }
  if (!graph) {
    replace_chart(chart);
    return;
  }
  const std::string& name = graph->name;
  const std::string category = unquoted(control.property(name, "category"));
  const std::string values = unquoted(control.property(name, "values"));
  chart->setTitle(QString::fromStdString(unquoted(control.property(name, "title"))));
  QFont title_font = font_mapper::font(
      unquoted(control.property(name, "title.font.face")), 12,
      std::max(400, std::atoi(control.property(name, "title.font.weight").c_str())), false, false);
  chart->setTitleFont(title_font);

  // The category axis holds each category once (rows of one date share one place along
  // it); every row's point goes to its category's place so that none falls off the axis.
  auto* series = new QLineSeries;
  std::map<std::string, int> place;
  for (std::int32_t r = 1; r <= control.RowCount(); ++r) {
    const std::string c = control.GetItemString(r, category).value_or("");
    const double v = control.GetItemNumber(r, values).value_or(0.0);
    points_.push_back({c, v});
    const auto [it, added] = place.emplace(c, static_cast<int>(categories_.size()));
    if (added) categories_ << (c.empty() ? QStringLiteral(" ") : QString::fromStdString(c));
    series->append(it->second, v);
  }
  chart->addSeries(series);
  auto* x = new QCategoryAxis;
  x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  x->setStartValue(-0.5);
  x->setRange(-0.5, std::max<qsizetype>(1, categories_.size()) - 0.5);
  x->setTitleText(QString::fromStdString(unquoted(control.property(name, "category.label"))));
  auto* y = new QValueAxis;
  y->setTitleText(QString::fromStdString(unquoted(control.property(name, "values.label"))));
  if (!points_.empty()) {
    const auto [lo, hi] =
        std::minmax_element(points_.begin(), points_.end(),
                            [](const point& a, const point& b) { return a.value < b.value; });
    set_round_range(*y, lo->value, hi->value);
  }
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);
  series->attachAxis(x);
  series->attachAxis(y);
  // An axis without a category would leave its title unplaced: a blank one holds its room.
  if (categories_.isEmpty()) x->append(QStringLiteral(" "), 0);
  category_axis_ = x;
  connect(chart, &QChart::plotAreaChanged, this, [this] { label_categories(); });
  replace_chart(chart);
  label_categories();
}

void report_graph::label_categories() {
  if (!category_axis_ || categories_.isEmpty()) return;
  // Before the chart is laid out, the view's width less the side axis's room stands in.
  qreal width = chart()->plotArea().width();
  if (width <= 0) width = this->width() * kUnlaidPlotShare;
  if (width <= 0) return;
  const QFontMetricsF metrics(category_axis_->labelsFont());
  qreal widest = 0;
  for (const QString& c : categories_) widest = std::max(widest, metrics.horizontalAdvance(c));
  // The axis gives each name an equal share of its width, one share more than it has names.
  const auto n = static_cast<int>(categories_.size());
  const int fit = std::max(1, static_cast<int>(width / (widest + kLabelRoom)) - 1);
  const int step = (n + fit - 1) / fit;
  if (step == label_step_) return;
  label_step_ = step;
  for (const QString& label : category_axis_->categoriesLabels()) category_axis_->remove(label);
  for (int i = 0; i < n; i += step) category_axis_->append(categories_[i], i);
}

void report_graph::replace_chart(QChart* chart) {
  // The view gives up the chart it showed without deleting it.
  QChart* old = this->chart();
  setChart(chart);
  delete old;
}

}  // namespace rt
