#pragma once
// The report preview window: its preview control vp holds the pages of the
// report; over the preview's top edge a row of 13 picture tool buttons
// (zoom, word processor, several pages, exit, continue, spreadsheet, find,
// mail, print, e-mail, fax, PDF); the please-wait frame shown while a report
// arrives; and the hidden export table the report is saved to a spreadsheet
// from. One instance, reached by name; its members live in files by
// concern: frm_print.cpp (life cycle, keys, links, dialogs),
// frm_print_toolbar.cpp (the tool bar) and frm_print_output.cpp (printing,
// spreadsheet, word processor, PDF, e-mail and fax).

#include <QPixmap>
#include <QWidget>

#include <array>

class QFrame;
class QLabel;
class QToolButton;
class QVariant;

namespace veltra {

namespace print {
class PrintPreview;
}
namespace grid {
class FlexGrid;
}

// A picture tool button of the preview: its picture, a tag the press marks,
// and a frame drawn raised or sunken. Presses and releases go to the window.
class PreviewPictureButton : public QWidget {
    Q_OBJECT
public:
    PreviewPictureButton(int index, QWidget* parent);
    const int index;
    // The picture shown; a button with a disabled picture shows that one
    // while it is disabled.
    QPixmap picture() const;
    void setPicture(const QPixmap& picture);
    void setDisabledPicture(const QPixmap& picture);
    // A left press and release on the button, as the user clicks.
    void click();
    QString tag;
    bool sunken() const { return sunken_; }
    void setSunken(bool sunken);

Q_SIGNALS:
    // The button (1 left, 2 right); inside tells whether the release point
    // lies on this button.
    void pressed(int button);
    void released(int button, bool inside);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QPixmap picture_;
    QPixmap disabledPicture_;
    bool sunken_ = false;
};

class frm_print : public QWidget {
    Q_OBJECT
public:
    // The preview control: the pages of the report, its printer (Device),
    // copies and print dialog, and the focus while the user reads them.
    using Preview = print::PrintPreview;
    static constexpr int kButtons = 13;

    explicit frm_print(QWidget* parent = nullptr);
    ~frm_print() override;

    // The loaded preview window, or nullptr.
    static frm_print* loaded();

    Preview* vp;
    // Tool buttons 0 to 12 and their normal pictures.
    std::array<PreviewPictureButton*, kButtons> picBtn{};
    std::array<QPixmap, kButtons> img;
    QPixmap img_play, img_play_dis, img_mail, img_mail_dis;
    QPixmap img_word_cancel, Image_mailto_canceld, Image_fax_canceled;
    // Shown from the start of a report's document until its end: "preparing
    // page number n for printing".
    QFrame* Frame1;
    QLabel* Label1;
    QLabel* lbl_num_pages;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Frame1Caption;
    // The continue button of a paused report: tool button 5.
    PreviewPictureButton* picBtn5;
    // One row per report line, one cell per field, and its type code in
    // arr_doch_cell_types.
    grid::FlexGrid* flex_vp_to_excel;

    // The tool bar laid out for the finished report.
    void ConfigureButtons();
    // What tool button index does (also Escape, and the main window's
    // word-processor command with 2).
    Q_INVOKABLE void tipul_picBtn_click(int index);
    // The zoom step, go-to-page and find dialogs.
    Q_INVOKABLE void change_step_zoom();
    Q_INVOKABLE void go_to_page();
    void find_str_in_doch();
    void set_multi_page_view();

    // Printing: the printer dialog and its print, the print command, the
    // page setup.
    Q_INVOKABLE void printer_setup();
    bool PrintTheReport(const QString& printer, int copies, int from_page, int to_page);
    Q_INVOKABLE void print_doc();
    Q_INVOKABLE void print_page_setup();
    // The export table as a comma-separated file, opened with its program.
    void write_doch_to_excel_file_reg();
    // The report to the word processor ("SHOW", "MAIL" or "FAX").
    void doch_to_word_and(const QString& mode);
    void set_word_pic(bool restore);
    // Before the user mails or faxes the report from the window: nothing
    // needs preparing.
    void prepare_to_send_email_or_fax();
    // Faxes the file to the number (the distribution's fax lines); result
    // tells whether it went.
    void send_doch_by_fax(const QVariant& fax_number, const QString& file, bool& result);

    bool wordBusy() const { return sw_word_busy; }
    QString docLink() const { return g_doch_link; }

    // Window and control events.
    void Form_Activate();
    void picBtn_MouseDown(int index, int button);
    void picBtn_MouseUp(int index, int button, bool inside);
    void vp_KeyDown(int key_code, int shift);
    void vp_MouseDown(int button, double x, double y);
    void vp_MouseMove(double x, double y);
    void vp_MouseUp();
    void lbl_num_pages_Change();

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool sw_word_busy = false;
    QString g_doch_link;
    bool unloaded_ = false;

    void Form_Load();
    void Form_Unload();
    void makePictures();
    void placeButtons();
    void FrameBtn(PreviewPictureButton* button, bool pressed);
    static QString SetPrintToolBarToolTipText(const QString& key, const QString& default_text);
    void tipul_enabled_email_icon_at_bizua(PreviewPictureButton* button, bool& pdf_possible);
    // The link text under a point of the preview's page.
    QString linkUnder(double x, double y) const;
    // The print commands with no report printer say so and print nothing.
    bool printerKnown() const;
    void printButton();
    void pdfButton();
    void emailButton();
    void faxButton();
    // The press on a file link opened it: its release opens nothing more.
    bool pressOpened_ = false;
};

// Whether the PDF printer and software make PDF output possible.
bool preview_pdf_possible();

} // namespace veltra
