// Which characters of a description the highlight words colour, found in one
// pass over the text for all sixteen words at once.
//
// Colouring a word W of length L searches forward from the starts 0, L, 2L, ...
// and colours the first occurrence at or after each start, until a start finds
// none. So every occurrence that some start reaches is coloured: the first one,
// and a later one exactly when a multiple of L lies after the first character
// of the occurrence before it and at or before its own first character. Of two
// overlapping occurrences the later one may therefore stay uncoloured. The
// search is case-sensitive and not limited to whole words; an empty word
// colours nothing; later words colour on top of earlier ones.
//
// The words are matched with an Aho-Corasick automaton, so the cost is one
// walk over the text plus one step per occurrence, whatever the words.
#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
#include <string_view>
#include <utility>
#include <vector>

namespace kelto {

struct HighlightSpan {
    std::size_t start = 0, length = 0;
    bool operator==(const HighlightSpan&) const = default;
};

struct HighlightResult {
    // Coloured characters as sorted, disjoint, non-touching runs.
    std::vector<HighlightSpan> spans;
    // Where the caret stands after colouring: after the last occurrence
    // coloured for the last word that coloured any. Absent when nothing was.
    bool any = false;
    std::size_t caret = 0;
};

template <class Char>
HighlightResult findHighlightSpans(std::basic_string_view<Char> text,
                                   const std::vector<std::basic_string_view<Char>>& words) {
    // The automaton: a trie over the words with failure links; each node
    // lists the words that end there, its own and those of its suffixes.
    struct Node {
        std::vector<std::pair<Char, int>> next;  // few children: a sorted list beats a map
        int fail = 0;
        int outputLink = -1;  // nearest suffix node that ends a word
        std::vector<int> ends;
    };
    std::vector<Node> nodes(1);
    const auto child = [&nodes](int n, Char c) {
        const auto& next = nodes[static_cast<std::size_t>(n)].next;
        const auto it = std::lower_bound(next.begin(), next.end(), c,
                                         [](const std::pair<Char, int>& e, Char key) { return e.first < key; });
        return it != next.end() && it->first == c ? it->second : -1;
    };
    for (std::size_t w = 0; w < words.size(); ++w) {
        if (words[w].empty()) continue;
        int n = 0;
        for (const Char c : words[w]) {
            int m = child(n, c);
            if (m < 0) {
                m = static_cast<int>(nodes.size());
                auto& next = nodes[static_cast<std::size_t>(n)].next;
                const auto at = std::lower_bound(next.begin(), next.end(), c,
                                                 [](const std::pair<Char, int>& e, Char key) { return e.first < key; });
                next.insert(at, {c, m});
                nodes.emplace_back();
            }
            n = m;
        }
        nodes[static_cast<std::size_t>(n)].ends.push_back(static_cast<int>(w));
    }
    std::deque<int> queue;
    for (const auto& [c, m] : nodes[0].next) queue.push_back(m);
    while (!queue.empty()) {
        const int n = queue.front();
        queue.pop_front();
        for (const auto& [c, m] : nodes[static_cast<std::size_t>(n)].next) {
            int f = nodes[static_cast<std::size_t>(n)].fail;
            while (f > 0 && child(f, c) < 0) f = nodes[static_cast<std::size_t>(f)].fail;
            const int g = child(f, c);
            Node& target = nodes[static_cast<std::size_t>(m)];
            target.fail = g >= 0 && g != m ? g : 0;
            const Node& failNode = nodes[static_cast<std::size_t>(target.fail)];
            target.outputLink = failNode.ends.empty() ? failNode.outputLink : target.fail;
            queue.push_back(m);
        }
    }

    // Per word: how many occurrences were coloured, the block (start / L)
    // of its last occurrence, and the last coloured occurrence's start.
    struct WordState {
        bool seen = false;
        std::size_t lastBlock = 0;
        std::size_t lastColoured = 0;
    };
    std::vector<WordState> state(words.size());
    std::vector<HighlightSpan> hits;
    const auto take = [&](int w, std::size_t end) {
        const std::size_t length = words[static_cast<std::size_t>(w)].size();
        const std::size_t start = end + 1 - length;
        WordState& s = state[static_cast<std::size_t>(w)];
        const std::size_t block = start / length;
        // A start k*L lies in (previous occurrence, this one] exactly when
        // the blocks differ; the very first occurrence is found from 0.
        if (!s.seen || block > s.lastBlock) {
            hits.push_back({start, length});
            s.lastColoured = start;
        }
        s.seen = true;
        s.lastBlock = block;
    };
    int n = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Char c = text[i];
        int m;
        while ((m = child(n, c)) < 0 && n > 0) n = nodes[static_cast<std::size_t>(n)].fail;
        n = m < 0 ? 0 : m;
        for (int o = nodes[static_cast<std::size_t>(n)].ends.empty() ? nodes[static_cast<std::size_t>(n)].outputLink : n;
             o >= 0; o = nodes[static_cast<std::size_t>(o)].outputLink)
            for (const int w : nodes[static_cast<std::size_t>(o)].ends) take(w, i);
    }

    HighlightResult result;
    for (std::size_t w = words.size(); w-- > 0;)
        if (state[w].seen) {
            result.any = true;
            result.caret = state[w].lastColoured + words[w].size();
            break;
        }
    // Occurrences end in text order, so they arrive sorted by their ends;
    // sort by start and merge overlapping and touching runs.
    std::sort(hits.begin(), hits.end(),
              [](const HighlightSpan& a, const HighlightSpan& b) { return a.start < b.start; });
    for (const HighlightSpan& h : hits) {
        if (!result.spans.empty() && h.start <= result.spans.back().start + result.spans.back().length) {
            HighlightSpan& last = result.spans.back();
            last.length = std::max(last.length, h.start + h.length - last.start);
        } else {
            result.spans.push_back(h);
        }
    }
    return result;
}

}  // namespace kelto
