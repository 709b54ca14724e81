/*
 * Shows the quest graph in a zoomable window and keeps it in step with edits. setQuest builds the
 * graph at once and startLayout gives a copy to a worker; laidOut then either starts again for a
 * newer graph or passes the result to draw, which rebuilds the scene. generation_ tells a current
 * result from a stale one, and running_ keeps the layouts to one at a time. A box carries its
 * location number in data slot 0, where the view looks it up to turn a click into locationClicked.
 */
#include "creator/quest_map.h"

#include <QCoreApplication>
#include <QAction>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionGraphicsItem>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <cmath>

#include "creator/quest_check.h"

namespace kelto::creator {

namespace {

// Graphviz sized the boxes for Helvetica in points; the scene draws in the
// same units with the metric twin the system has.
QFont mapFont(double size) {
    QFont font(QStringLiteral("Nimbus Sans"));
    font.setStyleHint(QFont::SansSerif);
    // Pixels, not points: a scene unit stands for one Graphviz point, so the text must not grow
    // with the screen's DPI.
    font.setPixelSize(static_cast<int>(size));
    return font;
}

// Below this scale the texts are unreadable anyway and only slow the painting.
constexpr double kTextDetail = 0.35;
// The limits zoomBy clamps to; fitAll sets its scale without them.
constexpr double kMinScale = 0.02, kMaxScale = 8.0;

const QColor kInk(0x30, 0x30, 0x30);
const QColor kBroken(0xC6, 0x28, 0x28);
const QColor kBrokenFill(0xFF, 0xCD, 0xD2);
const QColor kUnreached(0xB2, 0x6A, 0x00);
const QColor kUnreachedFill(0xFF, 0xE6, 0xB3);
const QColor kNodeFill(0xF4, 0xF1, 0xE8);
const QColor kStartFill(0xD7, 0xEC, 0xD2);

QPointF toQt(GraphLayout::Point p) { return {p.x, p.y}; }

class NodeItem : public QGraphicsItem {
public:
    // The rectangle is centred on the item's own origin, so placing the item at the box's centre
    // puts it right.
    NodeItem(const QuestGraph::Node& node, const GraphLayout::Box& box, bool mayBeReached)
        : node_(node), rect_(-box.width / 2, -box.height / 2, box.width, box.height) {
        setPos(toQt(box.centre));
        // A stub for a missing target stores 0 here, which mouseReleaseEvent passes over, so
        // clicking it emits nothing.
        setData(0, node.location);
        QString tip = QString::fromStdString(node.titleUtf8);
        if (node.broken())
            tip = QCoreApplication::translate("kelto::creator::QuestMap", "goto(%1): такой локации нет").arg(node.target);
        else if (!node.reached)
            tip += QStringLiteral("\n") + QString::fromStdString(unreachableMessage(mayBeReached));
        if (node.computes) tip += QCoreApplication::translate("kelto::creator::QuestMap", "\nздесь goto с вычисляемым номером");
        setToolTip(tip);
        setCursor(node.broken() ? Qt::ArrowCursor : Qt::PointingHandCursor);
    }
    // The pen straddles the outline: the start box's 2-unit pen reaches 1 unit outside, and
    // painting beyond this rectangle would leave traces.
    QRectF boundingRect() const override { return rect_.adjusted(-1, -1, 1, 1); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*) override {
        QPen pen(node_.broken() ? kBroken : node_.reached ? kInk : kUnreached, node_.location == 1 ? 2.0 : 1.0);
        if (node_.broken() || !node_.reached) pen.setStyle(Qt::DashLine);
        painter->setPen(pen);
        // Broken is tested before unreached, because a stub node has reached false as well and
        // would otherwise get the wrong colour.
        painter->setBrush(node_.broken()        ? kBrokenFill
                          : !node_.reached      ? kUnreachedFill
                          : node_.location == 1 ? kStartFill
                                                : kNodeFill);
        painter->drawRect(rect_);
        if (option->levelOfDetailFromTransform(painter->worldTransform()) < kTextDetail) return;
        painter->setFont(mapFont(10));
        painter->setPen(node_.broken() ? kBroken : kInk);
        painter->drawText(rect_, Qt::AlignCenter, QString::fromStdString(node_.titleUtf8));
    }

private:
    // A copy, so the item does not depend on the graph it was made from.
    QuestGraph::Node node_;
    QRectF rect_;
};

class EdgeItem : public QGraphicsItem {
public:
    EdgeItem(const QuestGraph::Edge& edge, const GraphLayout::Path& path, bool toBroken)
        : caption_(QString::fromStdString(edge.captionUtf8)), runs_(edge.runs), toBroken_(toBroken) {
        if (path.points.empty()) return;
        line_.moveTo(toQt(path.points[0]));
        // Each piece takes two control points and an end point: with 7 points i is 1, then 4,
        // giving two pieces. The bound drops an incomplete last piece.
        for (std::size_t i = 1; i + 2 < path.points.size(); i += 3)
            line_.cubicTo(toQt(path.points[i]), toQt(path.points[i + 1]), toQt(path.points[i + 2]));
        if (path.hasHead) {
            // A filled triangle from the curve's end to the tip, as dot leaves room for it.
            const QPointF tip = toQt(path.head), base = line_.currentPosition();
            const QPointF along = tip - base;
            // At right angles to the arrow, 0.45 of its length: a head along (0, 10) gets across
            // (-4.5, 0), so its base is 9 wide.
            const QPointF across(-along.y() * 0.45, along.x() * 0.45);
            head_ << tip << base + across << base - across;
        }
        if (path.hasLabel && !caption_.isEmpty()) {
            const QFontMetricsF metrics(mapFont(9));
            const QSizeF size = metrics.size(0, caption_);
            // The layout gives only the caption's centre, so the size is measured here with the
            // font that paint uses.
            labelRect_ = QRectF(toQt(path.label) - QPointF(size.width() / 2, size.height() / 2), size);
        }
        // A missing head or caption leaves a null rectangle, which united ignores. The margin
        // covers the width of the pen.
        bounds_ = line_.boundingRect().united(head_.boundingRect()).united(labelRect_).adjusted(-2, -2, 2, 2);
        if (!runs_) setToolTip(
            QCoreApplication::translate("kelto::creator::QuestMap", "у действия нет надписи: игрок его не увидит"));
        // Below the boxes, which stay at the default 0, though the edges are added to the scene
        // first.
        setZValue(-1);
    }
    QRectF boundingRect() const override { return bounds_; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*) override {
        const QColor colour = toBroken_ ? kBroken : runs_ ? kInk : Qt::gray;
        QPen pen(colour, 1.0);
        if (!runs_) pen.setStyle(Qt::DashLine);
        painter->setPen(pen);
        // With a brush set, drawPath would fill the area between the curve and its chord. The head
        // below needs the reverse: a fill and no outline.
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(line_);
        painter->setPen(Qt::NoPen);
        painter->setBrush(colour);
        painter->drawPolygon(head_);
        // The rectangle is null when the layout placed no caption or the action has none.
        if (labelRect_.isNull() || option->levelOfDetailFromTransform(painter->worldTransform()) < kTextDetail) return;
        painter->setFont(mapFont(9));
        painter->setPen(colour);
        painter->drawText(labelRect_, Qt::AlignCenter, caption_);
    }

private:
    QString caption_;
    bool runs_, toBroken_;
    QPainterPath line_;
    QPolygonF head_;
    QRectF labelRect_, bounds_;
};

}  // namespace

QuestMapView::QuestMapView(QWidget* parent) : QGraphicsView(parent) {
    setObjectName(QStringLiteral("MapView"));
    setDragMode(QGraphicsView::ScrollHandDrag);
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    setRenderHint(QPainter::Antialiasing);
    setBackgroundBrush(Qt::white);
}

void QuestMapView::zoomBy(double factor) {
    // The view is scaled evenly and never rotated, so m11 alone is the current scale.
    const double scaleNow = transform().m11();
    // Clamps the resulting scale, then turns it back into a factor: at 7.0 a step of 1.25 would
    // give 8.75, so the factor becomes 8/7.
    factor = std::clamp(scaleNow * factor, kMinScale, kMaxScale) / scaleNow;
    scale(factor, factor);
}

void QuestMapView::fitAll() {
    if (!scene() || scene()->itemsBoundingRect().isEmpty()) return;
    fitInView(scene()->itemsBoundingRect().adjusted(-10, -10, 10, 10), Qt::KeepAspectRatio);
    // A small quest is not blown up past its natural size.
    if (transform().m11() > 1.5) setTransform(QTransform::fromScale(1.5, 1.5));
}

void QuestMapView::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QGraphicsView::wheelEvent(event);
        return;
    }
    // Exponential, so equal turns up and down cancel out: a usual notch of 120 zooms by about 1.2,
    // and -120 by its inverse.
    zoomBy(std::pow(1.0015, event->angleDelta().y()));
    event->accept();
}

void QuestMapView::mousePressEvent(QMouseEvent* event) {
    // Remembered before the base class starts its pan, so the release can tell a click from a
    // drag.
    pressedAt_ = event->position().toPoint();
    QGraphicsView::mousePressEvent(event);
}

void QuestMapView::mouseReleaseEvent(QMouseEvent* event) {
    QGraphicsView::mouseReleaseEvent(event);
    // A drag pans; only a click that stayed put picks a box.
    if (event->button() != Qt::LeftButton || (event->position().toPoint() - pressedAt_).manhattanLength() > 4) return;
    // Items come topmost first. Arrows have no data in slot 0 and read as 0, so a box under or
    // beside one is still found.
    for (QGraphicsItem* item : items(event->position().toPoint()))
        if (const int location = item->data(0).toInt(); location > 0) {
            emit locationClicked(location);
            return;
        }
}

// Qt::Window makes this a window of its own even with a parent, which still owns it.
QuestMap::QuestMap(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("QuestMap"));
    setWindowTitle(tr("Карта квеста"));
    resize(900, 650);

    view_ = new QuestMapView(this);
    view_->setScene(new QGraphicsScene(this));
    connect(view_, &QuestMapView::locationClicked, this, &QuestMap::locationClicked);

    const auto button = [this](const char* name, const QString& text, const QList<QKeySequence>& keys, auto slot) {
        auto* a = new QAction(text, this);
        a->setObjectName(QLatin1String(name));
        a->setShortcuts(keys);
        a->setToolTip(text + QStringLiteral(" (") + keys.first().toString(QKeySequence::NativeText) + QLatin1Char(')'));
        connect(a, &QAction::triggered, this, slot);
        // The shortcuts work through the window's own action list, not through the button alone.
        addAction(a);
        auto* b = new QToolButton(this);
        b->setDefaultAction(a);
        return b;
    };
    auto* tools = new QHBoxLayout;
    // Equal is accepted too, because on many keyboards plus is the shifted equals key.
    tools->addWidget(button("MapZoomIn", tr("Крупнее"),
                            {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
                            [this] { view_->zoomBy(1.25); }));
    tools->addWidget(button("MapZoomOut", tr("Мельче"), {QKeySequence(Qt::CTRL | Qt::Key_Minus)},
                            [this] { view_->zoomBy(0.8); }));
    tools->addWidget(
        button("MapFit", tr("Целиком"), {QKeySequence(Qt::CTRL | Qt::Key_0)}, [this] { view_->fitAll(); }));
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("MapStatus"));
    tools->addWidget(status_, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(tools);
    layout->addWidget(view_, 1);

    // Connected before any future is set, so a layout that ends quickly is not missed.
    connect(&watcher_, &QFutureWatcher<Result>::finished, this, &QuestMap::laidOut);
}

QuestMap::~QuestMap() {
    // The worker holds only its own copy of the graph, but its result must not
    // arrive at a window that is gone.
    disconnect(&watcher_, nullptr, this, nullptr);
    // Blocks until a running layout ends; dot cannot be stopped halfway from here.
    watcher_.waitForFinished();
}

void QuestMap::setQuest(const QuestModel& quest) {
    QuestGraph graph = buildQuestGraph(quest);
    // Before the first layout wantedGraph_ is merely empty, and an empty quest would look
    // unchanged. The test also lets the same quest be tried again after a failed first layout.
    if (drawnOnce_ || running_) {
        if (graph == wantedGraph_) return;
    }
    wantedGraph_ = std::move(graph);
    // Edits during a layout only raise the number: if 3 is running and edits make it 5, laidOut
    // drops 3 and starts 5, and 4 is never laid out.
    ++generation_;
    if (!running_) startLayout();
}

void QuestMap::startLayout() {
    running_ = true;
    status_->setText(tr("Раскладка карты…"));
    // The graph and its number are captured by value, so a later setQuest can replace both members
    // while the worker runs.
    watcher_.setFuture(QtConcurrent::run([graph = wantedGraph_, generation = generation_] {
        Result result;
        result.generation = generation;
        result.ok = layOutQuestGraph(graph, result.layout, &result.error);
        result.graph = std::move(graph);
        return result;
    }));
}

void QuestMap::laidOut() {
    running_ = false;
    const Result result = watcher_.result();
    // An edit came in meanwhile: its graph is what the author wants to see.
    if (result.generation != generation_) {
        startLayout();
        return;
    }
    draw(result);
}

// Returns 0 when no location is shown. Squared distances are enough, as they are only compared
// with each other.
int QuestMap::locationNearCentre() const {
    const QPointF centre = view_->mapToScene(view_->viewport()->rect().center());
    int best = 0;
    double bestDistance = 0;
    for (std::size_t i = 0; i < shownLayout_.nodes.size() && i < shownGraph_.nodes.size(); ++i) {
        if (shownGraph_.nodes[i].broken()) continue;
        const QPointF d = toQt(shownLayout_.nodes[i].centre) - centre;
        const double distance = d.x() * d.x() + d.y() * d.y();
        if (best == 0 || distance < bestDistance) {
            best = shownGraph_.nodes[i].location;
            bestDistance = distance;
        }
    }
    return best;
}

void QuestMap::draw(const Result& result) {
    // Must come before the shown layout is replaced: it compares the view's centre with the old
    // boxes.
    const int keep = drawnOnce_ ? locationNearCentre() : 0;
    QGraphicsScene* scene = view_->scene();
    // Deletes the old items too, as the scene owns them.
    scene->clear();
    if (!result.ok) {
        // Emptied along with the scene, so graph() and locationPoint() do not describe boxes that
        // are no longer drawn.
        shownGraph_ = {};
        shownLayout_ = {};
        status_->setText(QString::fromStdString(result.error));
        return;
    }
    shownGraph_ = result.graph;
    shownLayout_ = result.layout;
    // Graph and layout are parallel lists: index i means the same node or edge in both.
    const QuestGraph& g = shownGraph_;
    for (std::size_t i = 0; i < g.edges.size(); ++i)
        scene->addItem(new EdgeItem(g.edges[i], shownLayout_.edges[i], g.nodes[g.edges[i].to].broken()));
    int unreached = 0, broken = 0;
    for (std::size_t i = 0; i < g.nodes.size(); ++i) {
        scene->addItem(new NodeItem(g.nodes[i], shownLayout_.nodes[i], g.computedOnPath));
        if (g.nodes[i].broken())
            ++broken;
        else if (!g.nodes[i].reached)
            ++unreached;
    }
    // Leaves 20 units on each side: a layout 400 wide gets a scene from -20 to 420.
    scene->setSceneRect(QRectF(-20, -20, shownLayout_.width + 40, shownLayout_.height + 40));
    // Stub nodes are taken off the total, so the first number counts real locations.
    status_->setText(tr("Локаций: %1, переходов: %2, недостижимых: %3, несуществующих целей: %4")
                         .arg(static_cast<int>(g.nodes.size()) - broken)
                         .arg(static_cast<int>(g.edges.size()))
                         .arg(unreached)
                         .arg(broken));
    if (!drawnOnce_) {
        drawnOnce_ = true;
        view_->fitAll();
        // A long quest fitted whole is a grey smudge: start at a readable size at location 1.
        if (view_->transform().m11() < 0.5) {
            view_->setTransform(QTransform());
            if (!g.nodes.empty() && !g.nodes[0].broken()) view_->centerOn(toQt(shownLayout_.nodes[0].centre));
        }
    } else if (keep >= 1 && static_cast<std::size_t>(keep) <= shownLayout_.nodes.size() &&
               !shownGraph_.nodes[static_cast<std::size_t>(keep) - 1].broken()) {
        // Edits move the boxes, so the view follows the location that was in the middle. If that
        // location is gone, its index may now hold a stub, hence the check for broken.
        view_->centerOn(toQt(shownLayout_.nodes[static_cast<std::size_t>(keep) - 1].centre));
    }
}

// Empty for a number outside the shown quest, and before the first drawing. The point can lie
// outside the viewport when the box is scrolled away.
std::optional<QPoint> QuestMap::locationPoint(int location) const {
    if (location < 1 || static_cast<std::size_t>(location) > shownLayout_.nodes.size() ||
        shownGraph_.nodes[static_cast<std::size_t>(location) - 1].broken())
        return std::nullopt;
    return view_->mapFromScene(toQt(shownLayout_.nodes[static_cast<std::size_t>(location) - 1].centre));
}

}  // namespace kelto::creator
