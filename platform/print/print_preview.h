#pragma once
// The print preview: shows the pages of its document at a zoom, one under
// the other or several side by side, paints only the pages in view, and
// prints the document on a printer of the registry. Keys and mouse events
// reach its owner with points in twips on the page.

#include <QAbstractScrollArea>

#include <memory>

namespace veltra::print {

class PageDocument;

class PrintPreview : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit PrintPreview(QWidget* parent = nullptr);
    ~PrintPreview() override;

    // The document the report is drawn into.
    PageDocument& doc();
    const PageDocument& doc() const;
    int PageCount() const;

    // The printer: "" is the client's default printer. A name the registry
    // does not know raises error 380 and keeps the printer.
    QString Device() const;
    void setDevice(const QString& name);
    int Copies = 1;
    // The orientation the user turned the paper to in the last print
    // dialog (kPortrait, kLandscape); -1 when it was left as it was.
    int DialogOrientation = -1;
    // The print dialog: true when confirmed, Device, Copies and
    // DialogOrientation then hold the choice.
    bool PrintDialog();
    // The page-setup dialog: the orientation chosen applies to the pages
    // started from then on.
    bool PageSetupDialog();
    // One job of pages from to to (0: the first and the last page) on
    // Device, after the print dialog when asked; a reversed range sends no
    // job. True when a job was sent.
    bool PrintDoc(bool showDialog = false, int from = 0, int to = 0);

    // Zoom in per cent of the real size, and its step.
    int Zoom() const;
    void setZoom(int percent);
    int ZoomStep() const;
    void setZoomStep(int percent);
    void zoomIn();
    void zoomOut();
    // Several pages side by side as the width allows.
    bool multiPage() const;
    void setMultiPage(bool on);
    // The page at the top of the view; showing a page scrolls to it.
    int PreviewPage() const;
    void setPreviewPage(int page);
    // Scrolls so that a rectangle of a page (twips) is in view.
    void showRect(int page, const QRectF& rect);

    enum class NavBar { Hidden, WithPrint, WithoutPrint };
    NavBar navBar() const;
    void setNavBar(NavBar bar);
    // The bar's buttons stand from left to right between these pixels of
    // the control's top edge, the rest of it left to the owner's own.
    void setNavBarSpan(int left, int right);

    // The page under a point of the view and the point on it in twips;
    // page 0 outside every page.
    int pageAt(const QPoint& viewPoint, QPointF* twipsPoint = nullptr) const;
    // The page under the last mouse event (0: outside every page), whose
    // point the mouse signals carry.
    int mousePage() const;
    // Pages painted since the preview was made.
    int paintedPages() const;

    // Lays the pages out again after the document changed.
    void refresh();

Q_SIGNALS:
    // The virtual-key code and the shift state.
    void KeyDown(int keyCode, int shift);
    // The button (1 left, 2 right, 4 middle), the shift state and the point
    // in twips on the page under it (pageAt tells which).
    void MouseDown(int button, int shift, double x, double y);
    void MouseMove(int button, int shift, double x, double y);
    void MouseUp(int button, int shift, double x, double y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    struct Private;
    std::unique_ptr<Private> d_;
    void layoutPages();
    void reportMouse(QMouseEvent* event, int kind);
};

} // namespace veltra::print
