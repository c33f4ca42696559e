// uo_dwr_progressbar: the progress bar control of the export progress window. Keeps its
// own copy of position, range and step, fires valuechanged before every change of
// position, and forwards each operation to the native bar. No clamping, no range test.
#pragma once

#include <cstdint>
#include <functional>

#include "export/progress/native_bar.h"

class uo_dwr_progressbar {
 public:
  // The native bar belongs to the window face; null sends to no window.
  explicit uo_dwr_progressbar(export_progress::native_bar* native);

  // Sends the stored range and step (0 to 0 and 0 right after construction).
  void initialize();
  void setrange(std::int32_t min, std::int32_t max);
  void setstep(std::uint16_t stepval);
  void setvalue(std::int32_t newvalue);
  void stepit();

  // Fired with the old and the new position before each change of position.
  std::function<void(std::int32_t oldvalue, std::int32_t newvalue)> valuechanged;

  std::int32_t value = 0;
  std::int32_t minvalue = 0;
  std::int32_t maxvalue = 0;
  std::uint16_t stepvalue = 0;

 private:
  export_progress::native_bar* hhwnd;
};
