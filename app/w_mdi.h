// The frame window: menu m_main, the MDI client area mdi_1 with the background window
// behind the sheets, and a status line. Opens maximised; restored, it takes its designed
// place within the screen, title bar included.
#pragma once

#include <QPointer>
#include <memory>
#include <string>

#include "app/w_back.h"
#include "runtime/ui/mdi_frame.h"

namespace app {

class m_main;

class w_mdi : public rt::mdi_frame {
  Q_OBJECT

 public:
  w_mdi();
  ~w_mdi() override;

  // The fixed address shown after the title and in the status line.
  static constexpr const char* web_address = "https://cashbook.example";
  // The open frame, or nullptr.
  static w_mdi* current();

  void open_event() override;
  void setpicture(const std::string& as_picture, bool as_isfullscreen);
  // The resize notification of the client area (client size).
  void resize_handler(int newwidth, int newheight);

  m_main* menu() const { return menu_.get(); }

  QPointer<w_back> mdipicture;
  std::string mdipicturename;
  bool mdiisfullscreen = false;

  // Where the frame goes when it is restored from maximised: its designed place, moved and cut
  // to lie within `screen` with its title bar on the screen.
  static QRect restored_geometry(const QRect& screen);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  std::unique_ptr<m_main> menu_;
};

}  // namespace app
