// The line chart of a graph definition; see report_graph.h.
#include "runtime/ui/report_graph.h"

#include <QBarCategoryAxis>
#include <QChart>
#include <QLineSeries>
#include <QValueAxis>
#include <algorithm>
#include <map>

#include "runtime/report/report_control.h"
#include "runtime/ui/font_mapper.h"

namespace rt {
namespace {

// A property text without the quotes a definition may keep around it.
std::string unquoted(std::string s) {
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) {
    return s.substr(1, s.size() - 2);
  }
  return s;
}

}  // namespace

report_graph::report_graph(QWidget* parent) : QChartView(parent) {
  // The view starts with an empty chart of its own; setting another here would leave that
  // one undeleted, as the view only deletes the chart it shows.
  setRenderHint(QPainter::Antialiasing);
}

QString report_graph::title() const { return chart()->title(); }

void report_graph::build(report_control& control) {
  points_.clear();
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
  QStringList categories;
  std::map<std::string, int> place;
  for (std::int32_t r = 1; r <= control.RowCount(); ++r) {
    const std::string c = control.GetItemString(r, category).value_or("");
    const double v = control.GetItemNumber(r, values).value_or(0.0);
    points_.push_back({c, v});
    const auto [it, added] = place.emplace(c, static_cast<int>(categories.size()));
    if (added) categories << (c.empty() ? QStringLiteral(" ") : QString::fromStdString(c));
    series->append(it->second, v);
  }
  chart->addSeries(series);
  auto* x = new QBarCategoryAxis;
  x->append(categories);
  x->setTitleText(QString::fromStdString(unquoted(control.property(name, "category.label"))));
  x->setLabelsAngle(-60);
  auto* y = new QValueAxis;
  y->setTitleText(QString::fromStdString(unquoted(control.property(name, "values.label"))));
  if (!points_.empty()) {
    const auto [lo, hi] =
        std::minmax_element(points_.begin(), points_.end(),
                            [](const point& a, const point& b) { return a.value < b.value; });
    const double pad = std::max(1.0, (hi->value - lo->value) * 0.05);
    y->setRange(lo->value - pad, hi->value + pad);
  }
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);
  series->attachAxis(x);
  series->attachAxis(y);
  replace_chart(chart);
}

void report_graph::replace_chart(QChart* chart) {
  // The view gives up the chart it showed without deleting it.
  QChart* old = this->chart();
  setChart(chart);
  delete old;
}

}  // namespace rt
