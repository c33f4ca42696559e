// A graph definition drawn as a line chart (Qt Charts): one point per row, the
// category column along the bottom axis, the value column up the side, with the
// graph's title and axis labels.
#pragma once

#include <QChartView>
#include <string>
#include <vector>

namespace rt {

class report_control;

class report_graph : public QChartView {
  Q_OBJECT

 public:
  explicit report_graph(QWidget* parent = nullptr);

  // Rebuilds the chart from the control's graph object and rows.
  void build(report_control& control);

  struct point {
    std::string category;
    double value;
  };
  const std::vector<point>& points() const { return points_; }
  QString title() const;

 private:
  // Shows `chart` and deletes the chart shown before.
  void replace_chart(QChart* chart);
  std::vector<point> points_;
};

}  // namespace rt
