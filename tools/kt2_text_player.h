// A first-generation (.kt2) quest as text, by the first-generation player's
// rules: four actions with fixed targets, parameters a location gives and
// takes, no scripts, no timer.
#pragma once

#include <string>

#include "kelto/kt2_quest.h"
#include "ktplayer/ktplayer_core.h"
#include "tools/played_quest.h"

namespace kelto::tools {

class Kt2TextPlayer final : public PlayedQuest, public ktplayer::KtPlayerView {
public:
    explicit Kt2TextPlayer(TextSink out);

    // Shows location first (1 unless asked otherwise) of quest.
    void start(kt2::QuestModel quest, std::int32_t first = 1);

    bool choose(int k) override;
    void tick(int) override { shown_.clear(); }
    bool closed() const override { return closed_; }
    bool timerRunning() const override { return false; }
    const std::string& shownSinceLastMove() const override { return shown_; }
    void setAnswers(LineSource) override {}
    void setEchoAnswers(bool) override {}

    void showScreen(const ktplayer::Screen& screen) override;
    void showAuthorText(const std::string& text) override;
    void closePlayer() override;

private:
    void print(const std::string& utf8);

    TextSink out_;
    std::string shown_;
    bool closed_ = false;
    ktplayer::KtPlayerCore core_;
};

}  // namespace kelto::tools
