// export_progress::work: the work the progress window runs and cancels, as the window sees
// it. The window owns this interface and the export driver implements it, so the window
// never includes the driver: it posts ue_process_work once it is shown and calls ue_cancel
// when Cancel is pressed.
#pragma once

namespace export_progress {

class work {
 public:
  virtual ~work() = default;
  // The work itself, run in the window's message loop once the window is shown.
  virtual void ue_process_work() = 0;
  // Cancel was pressed: the work stops at its next check.
  virtual void ue_cancel() = 0;
};

}  // namespace export_progress
