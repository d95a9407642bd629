/*
 * Drives a grid the way a user would and records what comes back. Cell positions become pixel
 * points on the widget under them, and clicks and keys are sent there as synthetic Qt events. An
 * event log connected to the grid's signals turns them into lines of text and answers some of the
 * cancel arguments. For drawing, a widget is rendered onto a paint device whose engine keeps texts
 * and pixmaps instead of making pixels, and a test then asks the device what was drawn and where.
 */
#include "grid_test_support.h"

#include "geometry/twips.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

namespace veltra::testing {

using grid::FlexGrid;

GridEventLog::GridEventLog(FlexGrid& g) {
    auto add = [this](const QString& e) { events.append(e); };
    QObject::connect(&g, &FlexGrid::BeforeRowColChange, [=, this](int oldRow, int oldCol, int newRow, int newCol, bool& cancel) {
        add(QStringLiteral("BeforeRowColChange %1,%2>%3,%4").arg(oldRow).arg(oldCol).arg(newRow).arg(newCol));
        // The flag is read when the signal comes, not when the log is made, so a test may switch
        // it between two actions. False is written as well, replacing any answer already in the
        // argument.
        cancel = cancelRowColChange;
    });
    // Row and Col are read while the signal is being handled, so the entry shows which cell the
    // grid gave as current at that moment.
    QObject::connect(&g, &FlexGrid::LeaveCell, [=, &g] { add(QStringLiteral("LeaveCell %1,%2").arg(g.Row()).arg(g.Col())); });
    QObject::connect(&g, &FlexGrid::RowColChange, [=, &g] { add(QStringLiteral("RowColChange %1,%2").arg(g.Row()).arg(g.Col())); });
    QObject::connect(&g, &FlexGrid::EnterCell, [=, &g] { add(QStringLiteral("EnterCell %1,%2").arg(g.Row()).arg(g.Col())); });
    QObject::connect(&g, &FlexGrid::BeforeCollapse, [=, this](int row, int state, bool& cancel) {
        add(QStringLiteral("BeforeCollapse %1 %2").arg(row).arg(state));
        cancel = cancelCollapse;
    });
    QObject::connect(&g, &FlexGrid::Click, [=] { add(QStringLiteral("Click")); });
    QObject::connect(&g, &FlexGrid::DblClick, [=] { add(QStringLiteral("DblClick")); });
    QObject::connect(&g, &FlexGrid::KeyDown, [=](int& code, int shift) { add(QStringLiteral("KeyDown %1 %2").arg(code).arg(shift)); });
    QObject::connect(&g, &FlexGrid::KeyPress, [=](int& code) { add(QStringLiteral("KeyPress %1").arg(code)); });
    QObject::connect(&g, &FlexGrid::KeyUp, [=](int& code, int shift) { add(QStringLiteral("KeyUp %1 %2").arg(code).arg(shift)); });
    QObject::connect(&g, &FlexGrid::KeyDownEdit, [=](int, int, int& code, int) { add(QStringLiteral("KeyDownEdit %1").arg(code)); });
    QObject::connect(&g, &FlexGrid::KeyPressEdit, [=](int, int, int& code) { add(QStringLiteral("KeyPressEdit %1").arg(code)); });
    QObject::connect(&g, &FlexGrid::KeyUpEdit, [=](int, int, int& code, int) { add(QStringLiteral("KeyUpEdit %1").arg(code)); });
    QObject::connect(&g, &FlexGrid::BeforeEdit, [=](int r, int c, bool&) { add(QStringLiteral("BeforeEdit %1,%2").arg(r).arg(c)); });
    QObject::connect(&g, &FlexGrid::StartEdit, [=](int r, int c, bool&) { add(QStringLiteral("StartEdit %1,%2").arg(r).arg(c)); });
    QObject::connect(&g, &FlexGrid::ChangeEdit, [=, &g] { add(QStringLiteral("ChangeEdit ") + g.EditText()); });
    QObject::connect(&g, &FlexGrid::ValidateEdit, [=, this](int r, int c, bool& cancel) {
        add(QStringLiteral("ValidateEdit %1,%2").arg(r).arg(c));
        cancel = cancelValidateEdit;
    });
    QObject::connect(&g, &FlexGrid::AfterEdit, [=](int r, int c) { add(QStringLiteral("AfterEdit %1,%2").arg(r).arg(c)); });
    QObject::connect(&g, &FlexGrid::MouseDown, [=](int b, int s, int x, int y) {
        add(QStringLiteral("MouseDown %1 %2 %3,%4").arg(b).arg(s).arg(x).arg(y));
    });
    QObject::connect(&g, &FlexGrid::MouseUp, [=](int b, int s, int, int) { add(QStringLiteral("MouseUp %1 %2").arg(b).arg(s)); });
    QObject::connect(&g, &FlexGrid::BeforeScroll, [=, this](int ot, int ol, int nt, int nl, bool& cancel) {
        add(QStringLiteral("BeforeScroll %1,%2>%3,%4").arg(ot).arg(ol).arg(nt).arg(nl));
        cancel = cancelScroll;
    });
    QObject::connect(&g, &FlexGrid::AfterScroll, [=](int ot, int ol, int nt, int nl) {
        add(QStringLiteral("AfterScroll %1,%2>%3,%4").arg(ot).arg(ol).arg(nt).arg(nl));
    });
    QObject::connect(&g, &FlexGrid::GotFocus, [=] { add(QStringLiteral("GotFocus")); });
    QObject::connect(&g, &FlexGrid::LostFocus, [=] { add(QStringLiteral("LostFocus")); });
}

// CellRect answers in twips, so the centre is found in twips and then converted: a cell at x 1000
// and 500 wide has its centre at 1250 twips.
QWidget* widgetAtCell(FlexGrid& g, int row, int col, QPoint* local) {
    const QRect r = g.CellRect(row, col);
    const QPoint centre(twips::toPixels(r.x() + r.width() / 2), twips::toPixels(r.y() + r.height() / 2));
    // childAt finds the deepest visible child at the point. With no child there the grid itself
    // takes the event, and the mapping below leaves the point unchanged.
    QWidget* w = g.childAt(centre);
    if (!w)
        w = &g;
    *local = w->mapFrom(&g, centre);
    return w;
}

void clickCell(FlexGrid& g, int row, int col, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    QPoint local;
    QWidget* w = widgetAtCell(g, row, col, &local);
    QTest::mouseClick(w, button, modifiers, local);
}

void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text) {
    QWidget* target = QApplication::focusWidget();
    if (!target)
        return;
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    // The press may move the focus to another widget, and a real key release goes to whichever has
    // it by then. If the press left no widget with the focus, the first target gets the release
    // too.
    QWidget* after = QApplication::focusWidget();
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(after ? after : target, &release);
}

void focusGrid(FlexGrid& g) {
    // Only a widget in the active window can hold the application's focus, so activation comes
    // first; the events are then processed to let it take effect before keys are sent.
    g.activateWindow();
    g.setFocus();
    QApplication::processEvents();
}

QScrollBar* gridScrollBar(FlexGrid& g, Qt::Orientation orientation) {
    // The views inside the grid have scroll bars of their own, which a search through all
    // descendants could return instead.
    for (QScrollBar* b : g.findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly))
        if (b->orientation() == orientation)
            return b;
    return nullptr;
}

// ---- recording device ----------------------------------------------------

namespace {

class RecordingEngine : public QPaintEngine {
public:
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF&) override {
        // The size is that of the whole pixmap, even if only a part is drawn or it is scaled. The
        // rectangle is the drawn area, mapped so that the offsets of child widgets are included.
        pixmaps.push_back({pm.size(), painter()->deviceTransform().mapRect(r)});
    }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawRects(const QRectF*, int) override {}
    void drawLines(const QLineF*, int) override {}
    void drawPath(const QPainterPath&) override {}
    void drawTextItem(const QPointF& p, const QTextItem& textItem) override {
        texts.push_back({textItem.text(), painter()->deviceTransform().map(p)});
    }
    Type type() const override { return User; }
    std::vector<DrawnText> texts;
    std::vector<DrawnPixmap> pixmaps;
};

} // namespace

// Only this constructor sets the engine, and always to a RecordingEngine, which is what makes the
// static_casts below valid.
RecordingDevice::RecordingDevice(QSize size) : size_(size), engine_(std::make_unique<RecordingEngine>()) {}

RecordingDevice::~RecordingDevice() = default;

QPaintEngine* RecordingDevice::paintEngine() const { return engine_.get(); }

std::vector<DrawnText> RecordingDevice::texts() const { return static_cast<RecordingEngine*>(engine_.get())->texts; }

std::vector<DrawnPixmap> RecordingDevice::pixmaps() const {
    return static_cast<RecordingEngine*>(engine_.get())->pixmaps;
}

// The whole text item has to match, so a text drawn in several runs is not found by its full
// wording. The pointer leads into the engine's list: it holds while the device lives and nothing
// more is drawn on it.
const DrawnText* RecordingDevice::find(const QString& text) const {
    for (const DrawnText& t : static_cast<RecordingEngine*>(engine_.get())->texts)
        if (t.text == text)
            return &t;
    return nullptr;
}

int RecordingDevice::metric(PaintDeviceMetric m) const {
    switch (m) {
    case PdmWidth: return size_.width();
    case PdmHeight: return size_.height();
    // Millimetres at 96 dots per inch and 25.4 mm to the inch, cut to whole numbers: 300 pixels
    // give 300 * 254 / 960 = 79.
    case PdmWidthMM: return size_.width() * 254 / 960;
    case PdmHeightMM: return size_.height() * 254 / 960;
    case PdmNumColors: return 1 << 24;
    case PdmDepth: return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return 96;
    case PdmDevicePixelRatio: return 1;
    // QPaintDevice divides this by the same scale, so the ratio comes out as 1, in step with the
    // case above.
    case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
    default: return 0;
    }
}

std::unique_ptr<RecordingDevice> recordPainting(QWidget& w) {
    // With the widget's own size, recorded points can be compared directly with its pixel
    // coordinates.
    auto device = std::make_unique<RecordingDevice>(w.size());
    w.render(device.get());
    return device;
}

} // namespace veltra::testing
