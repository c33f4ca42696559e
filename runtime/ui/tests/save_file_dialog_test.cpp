// The real save dialog, typed into as a person does (offscreen): a name comes back exactly
// as typed in the folder shown, completed with the extension before the dialog decides about
// overwriting, and an existing file is replaced only after Yes to the dialog's question when
// GetFileSaveName's flag 2 asks for it.
#include "runtime/ui/save_file_dialog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "runtime/ui/application.h"
#include "runtime/ui/qt_dialog_host.h"
#include "runtime/ui/qt_translations.h"
#include "runtime/ui/tests/operator_keys.h"
#include "test_support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

std::string bytes_of(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

using rt_test::type_text;

// What a person did with the dialog and what it showed.
struct dialog_run {
  bool asked = false;    // the replace question showed
  std::string question;  // its text
  rt::save_answer answer;
  std::string typed_shown;  // the name box's text before Enter
};

// Opens the real save dialog on `folder`, types `name` into its name box and presses Enter;
// a replace question is answered with `yes` (else No, and the dialog is then cancelled).
dialog_run save_as(const fs::path& folder, const QString& name, int flags, bool yes = false) {
  dialog_run run;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
    if (!edit) return;
    edit->setFocus();
    edit->selectAll();
    type_text(edit, name);
    run.typed_shown = edit->text().toStdString();
    // The question is modal inside the dialog: answered from the loop it runs.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      run.asked = true;
      run.question = box->text().toStdString();
      QAbstractButton* answer = box->button(yes ? QMessageBox::Yes : QMessageBox::No);
      if (answer) QTest::mouseClick(answer, Qt::LeftButton);
    });
    QTest::keyClick(edit, Qt::Key_Return);
    if (dialog->isVisible()) dialog->reject();
  });
  rt::qt_dialog_host host;
  rt::save_request request;
  request.title = "选择保存文件";
  request.folder = folder.string();
  request.filter = "电子表格 (*.XLS),*.XLS";
  request.extension = "xls";
  request.flags = flags;
  run.answer = host.file_save_name(request);
  return run;
}

class save_file_dialog_test : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::ensure_application();
    rt::load_qt_translations();
    ASSERT_FALSE(folder_.path().empty());
  }
  test_support::temp_folder folder_{"cashbook_save"};
};

TEST_F(save_file_dialog_test, EveryNameComesBackAsTypedInTheFolderShown) {
  struct Case {
    const char* typed;
    const char* file;  // the name given back
  } cases[] = {
      {"现金😀 a'b;\"c.xls", "现金😀 a'b;\"c.xls"},  // Qt's dialog made it c.xls
      {"\"报表\"", "\"报表\".xls"},                // quoted as a whole
      {"a\"b", "a\"b.xls"},                        // one quote, no extension
      {"现金", "现金.xls"},                        // the extension added
      {"x;y z.XLS", "x;y z.XLS"},                  // an extension kept as typed
      {"it's", "it's.xls"},
  };
  for (const auto& c : cases) {
    const dialog_run run = save_as(folder_.path(), QString::fromUtf8(c.typed), 32770);
    EXPECT_EQ(run.typed_shown, c.typed);
    EXPECT_FALSE(run.asked) << c.typed;
    EXPECT_EQ(run.answer.result, 1) << c.typed;
    EXPECT_EQ(run.answer.path, (folder_.path() / c.file).string()) << c.typed;
    EXPECT_EQ(run.answer.file, c.file) << c.typed;
  }
}

TEST_F(save_file_dialog_test, AnExistingWorkbookIsReplacedOnlyAfterYes) {
  const fs::path existing = folder_.path() / "现金.xls";
  std::ofstream(existing, std::ios::binary) << "the workbook of yesterday";
  const std::string before = bytes_of(existing);
  struct Case {
    const char* why;
    const char* typed;
    int flags;
    bool yes;
    bool asked;
    int result;
    const char* file;  // the name given back when chosen
  } cases[] = {
      {"the bare name, completed before the question; No", "现金", 32770, false, true, 0, ""},
      {"the full name; No", "现金.xls", 32770, false, true, 0, ""},
      {"the bare name; Yes", "现金", 32770, true, true, 1, "现金.xls"},
      {"flag 2 only; Yes", "现金", 2, true, true, 1, "现金.xls"},
      {"without flag 2 nobody is asked", "现金", 32768, false, false, 1, "现金.xls"},
      {"a new name is not asked about", "现金二", 32770, false, false, 1, "现金二.xls"},
  };
  for (const auto& c : cases) {
    const dialog_run run = save_as(folder_.path(), QString::fromUtf8(c.typed), c.flags, c.yes);
    EXPECT_EQ(run.asked, c.asked) << c.why;
    EXPECT_EQ(run.answer.result, c.result) << c.why;
    if (c.asked) {
      EXPECT_NE(run.question.find("现金.xls"), std::string::npos) << run.question;
    }
    if (c.result == 1) {
      EXPECT_EQ(run.answer.path, (folder_.path() / c.file).string()) << c.why;
    }
    // The dialog itself writes nothing: the file is as it was, whatever was answered.
    EXPECT_EQ(bytes_of(existing), before) << c.why;
  }
}

// A folder's name typed, bare or as the extension completes it, opens that folder and
// leaves the name box empty; the name typed next is a file in it.
TEST_F(save_file_dialog_test, AFolderTypedIsOpenedAndTheNextNameIsAFileInIt) {
  fs::create_directory(folder_.path() / "月报");
  fs::create_directory(folder_.path() / "年报.xls");
  struct Case {
    const char* typed;
    const char* folder;
  } cases[] = {{"月报", "月报"}, {"年报", "年报.xls"}};
  for (const auto& c : cases) {
    std::string opened;
    std::string left_in_box = "?";
    bool asked = false;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      auto* edit = dialog ? dialog->findChild<QLineEdit*>("fileNameEdit") : nullptr;
      if (!edit) return;
      edit->setFocus();
      type_text(edit, QString::fromUtf8(c.typed));
      // A question about replacing the folder as a file would be wrong: it is answered No.
      QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        asked = true;
        if (QAbstractButton* no = box->button(QMessageBox::No))
          QTest::mouseClick(no, Qt::LeftButton);
      });
      QTest::keyClick(edit, Qt::Key_Return);
      opened = dialog->directory().absolutePath().toStdString();
      left_in_box = edit->text().toStdString();
      type_text(edit, "x");
      QTest::keyClick(edit, Qt::Key_Return);
      if (dialog->isVisible()) dialog->reject();
    });
    rt::qt_dialog_host host;
    rt::save_request request;
    request.title = "选择保存文件";
    request.folder = folder_.path().string();
    request.filter = "电子表格 (*.XLS),*.XLS";
    request.extension = "xls";
    request.flags = 32770;
    const rt::save_answer answer = host.file_save_name(request);
    EXPECT_FALSE(asked) << c.typed;
    EXPECT_EQ(opened, (folder_.path() / c.folder).string()) << c.typed;
    EXPECT_EQ(left_in_box, "") << c.typed;
    EXPECT_EQ(answer.result, 1) << c.typed;
    EXPECT_EQ(answer.path, (folder_.path() / c.folder / "x.xls").string()) << c.typed;
  }
}

TEST_F(save_file_dialog_test, TypedPathsAreReadAgainstTheFolderShown) {
  struct Case {
    const char* folder;
    const char* typed;
    const char* path;
  } cases[] = {
      {"/tmp/a", "b.xls", "/tmp/a/b.xls"},
      {"/tmp/a", "sub/b", "/tmp/a/sub/b"},
      {"/tmp/a", "/var/x.xls", "/var/x.xls"},
      {"/tmp/a", "../c.xls", "/tmp/c.xls"},
      {"/tmp/a", "\"q\" \"r\"", "/tmp/a/\"q\" \"r\""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rt::save_file_dialog::full_path(c.folder, QString::fromUtf8(c.typed)).toStdString(),
              c.path)
        << c.typed;
  }
  EXPECT_EQ(rt::save_file_dialog::full_path("/tmp/a", "~/x.xls").toStdString(),
            (QDir::homePath() + "/x.xls").toStdString());
}

}  // namespace
