// A graph definition drawn as a line chart (Qt Charts): one point per row, the
// category column along the bottom axis, the value column up the side, with the
// graph's title and axis labels. The bottom axis names only as many categories as fit
// its width side by side (every k-th, from the first), each in full; it names them again
// whenever the plot area changes width. The side axis has ticks at round numbers.
#pragma once

#include <QChartView>
#include <QStringList>
#include <string>
#include <vector>

class QCategoryAxis;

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

  // The step between the side axis's ticks for values from `lo` to `hi`: 1, 2 or 5 times a
  // power of ten, cutting the span into at most `parts` parts.
  static double round_step(double lo, double hi, int parts);

 private:
  // Shows `chart` and deletes the chart shown before.
  void replace_chart(QChart* chart);
  // Names every k-th category on the bottom axis, k the least that lets the names fit the
  // plot area's width.
  void label_categories();

  std::vector<point> points_;
  QStringList categories_;  // each category once, in the order of the rows
  QCategoryAxis* category_axis_ = nullptr;
  int label_step_ = 0;  // the k labelled now; 0 before the first labelling
};

}  // namespace rt
