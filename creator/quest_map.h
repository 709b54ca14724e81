// "Карта квеста": the quest drawn as a graph of locations and the gotos
// between them. dot may take a second on a long quest, so the layout runs on
// a worker thread and a result that an edit made stale is dropped.
#pragma once

#include <QFutureWatcher>
#include <QGraphicsView>
#include <QWidget>
#include <optional>

#include "creator/quest_graph.h"
#include "creator/quest_graph_layout.h"

class QLabel;

namespace kelto::creator {

// The view: Ctrl+wheel zooms about the mouse, dragging pans, a click on a box names its location.
class QuestMapView : public QGraphicsView {
    Q_OBJECT
public:
    explicit QuestMapView(QWidget* parent = nullptr);
    void zoomBy(double factor);
    void fitAll();

signals:
    void locationClicked(int location);

protected:
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPoint pressedAt_;
};

class QuestMap : public QWidget {
    Q_OBJECT
public:
    explicit QuestMap(QWidget* parent = nullptr);
    ~QuestMap() override;

    // Draws the quest; lays it out again only when its graph changed.
    void setQuest(const QuestModel& quest);
    bool isLayingOut() const { return running_; }
    const QuestGraph& graph() const { return shownGraph_; }
    QuestMapView* view() const { return view_; }
    // Where location n's box is drawn, in the view's viewport.
    std::optional<QPoint> locationPoint(int location) const;

signals:
    void locationClicked(int location);

private:
    struct Result {
        unsigned generation = 0;
        QuestGraph graph;
        GraphLayout layout;
        bool ok = false;
        std::string error;
    };
    void startLayout();
    void laidOut();
    void draw(const Result& result);
    int locationNearCentre() const;

    QuestMapView* view_ = nullptr;
    QLabel* status_ = nullptr;
    QFutureWatcher<Result> watcher_;
    // The graph the latest edit asked for, and the one on screen.
    QuestGraph wantedGraph_;
    QuestGraph shownGraph_;
    GraphLayout shownLayout_;
    unsigned generation_ = 0;
    bool running_ = false;
    bool drawnOnce_ = false;
};

}  // namespace kelto::creator
