/*
 * Finds what is wrong in a quest without playing it, and maps where its literal gotos lead. A
 * Walker goes through the actions of the locations, compiles and tokenizes their scripts, follows
 * timer code held in string literals, and appends to the problem and link lists its caller owns.
 * Reachability from location 1 is computed last, since it reads the links the scripts left behind.
 * With no engine the same walk serves only to collect links. QuestChecker::check adds reserved
 * bytes and unreachable locations to the walk's problems, then sorts the whole.
 */
#include "creator/quest_check.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <tuple>

#include "creator/core_texts.h"
#include "creator/script_messages_ru.h"
#include "kelto/cp1251.h"
#include "kelto/language.h"
#include "kelto/script_tokens.h"
#include "player/my_unit_table.h"

namespace kelto::creator {

namespace {

using script::SourceToken;
using Severity = QuestProblem::Severity;

// A timer's code is itself a script, and may start another timer; deeper
// than this is not worth following.
constexpr int kMaxNestedCode = 4;

// True for an empty text as well. The cast matters because Windows-1251 letters are negative where
// char is signed, and isspace is undefined for such values.
bool isBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

// Compares the kind as well as the spelling, so a string literal holding a bracket or comma is not
// mistaken for punctuation.
bool isSymbol(const SourceToken& t, std::string_view text) {
    return t.kind == SourceToken::Kind::Symbol && t.spelling == text;
}

// The kind is only an out parameter here; whether the path maps to a kind at all is the answer.
bool knownPicture(const std::string& path) {
    player::PictureKind kind{};
    return player::pictureKindOf(path, kind);
}

// The player takes a name as written and, failing that, with Windows
// separators turned round; the check accepts what the player would find.
// Returns the file found (UTF-8), or "" when there is none.
std::string fileBeside(const std::string& folder, const std::string& name1251) {
    namespace fs = std::filesystem;
    // Scripts hold Windows-1251, while the file lookup and the returned path use UTF-8, so the
    // name is converted before it becomes a path.
    const std::string name = cp1251ToUtf8(name1251);
    std::string turned = name;
    std::replace(turned.begin(), turned.end(), '\\', '/');
    std::error_code ec;
    // The name as written goes first and wins if both exist. For "pics\a.jpg" the second try is
    // "pics/a.jpg".
    for (const std::string& candidate : {name, turned}) {
        const fs::path path(candidate);
        const fs::path full = path.is_absolute() ? path : fs::path(folder) / path;
        // With the error_code overload a path that cannot be examined counts as not found instead
        // of throwing out of the check.
        if (fs::exists(full, ec)) return full.string();
    }
    return {};
}

// Takes script text and returns UTF-8, ready to be put into a message.
std::string quoted(const std::string& text1251) {
    std::string text(1, '\'');
    text += cp1251ToUtf8(text1251);
    text += '\'';
    return text;
}

// One call in a token list: name ( arguments ), each argument a token range.
struct Call {
    // Index into the token list the call was found in. Calls hold indexes only, so they mean
    // nothing without that same list.
    std::size_t name;
    std::vector<std::pair<std::size_t, std::size_t>> arguments;  // [first, last)
};

// Looks for an identifier followed by an opening parenthesis, then scans to the matching close.
// The outer loop still moves one token at a time, so calls nested in arguments are found too,
// after the call around them: f(a, g(b)) gives f, then g.
std::vector<Call> findCalls(const std::vector<SourceToken>& tokens) {
    std::vector<Call> calls;
    for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
        if (tokens[i].kind != SourceToken::Kind::Identifier || !isSymbol(tokens[i + 1], "(")) continue;
        Call call{i, {}};
        // Counts brackets opened inside the argument list, so that only commas at depth 0 separate
        // arguments and only a ")" at depth 0 ends the call.
        int depth = 0;
        std::size_t start = i + 2, j = i + 2;
        for (; j < tokens.size(); ++j) {
            const SourceToken& t = tokens[j];
            if (isSymbol(t, "(") || isSymbol(t, "["))
                ++depth;
            else if ((isSymbol(t, ")") || isSymbol(t, "]")) && depth > 0)
                --depth;
            else if (isSymbol(t, ")"))
                break;
            else if (isSymbol(t, ",") && depth == 0) {
                // For timer(5, "plus") with the name at token 0, the comma at 3 closes the range
                // [2, 3) and the next argument starts at 4.
                call.arguments.emplace_back(start, j);
                start = j + 1;
            }
        }
        if (j == tokens.size()) continue;  // unclosed: the compiler says so
        // Adds the last argument, which no comma ends. f() gets no arguments, while f(a,) gets a
        // second, empty range, so users of a range must test its length before reading a token.
        if (j > start || !call.arguments.empty()) call.arguments.emplace_back(start, j);
        calls.push_back(std::move(call));
    }
    return calls;
}

// The function's name as "MyUnit" declares it, for messages.
std::string declaredName(const std::string& lower) {
    // The argument must already be in lower case; only the declared side is lowered for the
    // comparison. A name that is not declared comes back as it was given.
    for (const script::HostFunction& fn : player::myUnitDeclarations().functions()) {
        if (fn.name.size() != lower.size()) continue;
        bool same = true;
        for (std::size_t i = 0; same && i < lower.size(); ++i)
            same = std::tolower(static_cast<unsigned char>(fn.name[i])) == lower[i];
        if (same) return fn.name;
    }
    return lower;
}

// Walks the scripts of a quest once. Without an engine it only follows the
// gotos, which is all the map needs; with one it checks everything.
struct Walker {
    // Null means links only: nothing is compiled, and calls other than goto and timer are passed
    // over.
    script::Engine* engine;
    const QuestModel& quest;
    const std::string& folder;
    std::vector<QuestProblem>& problems;
    QuestLinks& found;
    // When set, receives an entry for every picture or sound literal that is looked up on disk.
    std::vector<NamedMedia>* media = nullptr;

    void add(Severity severity, int location, int action, int line, int column, std::string message) {
        problems.push_back({severity, location, action, line, column, std::move(message)});
    }

    // Checks one script. Inside a timer's code (place given) every problem is
    // put at the string literal holding that code.
    void script(const std::string& code, int location, int action, bool runs, int depth, const SourceToken* place) {
        // A non-null place means the code is a timer's. Its own line and column would point into
        // the literal's content, so the prefix tells the author which script is meant while the
        // position stays in the action's script.
        const std::string prefix = place ? tr("код таймера: ") : "";
        auto at = [&](const SourceToken& t, Severity severity, const std::string& message) {
            add(severity, location, action, place ? place->line : t.line, place ? place->column : t.column,
                prefix + message);
        };

        if (engine) {
            const std::unique_ptr<script::Program> program = engine->compile(code);
            for (const script::Message& m : program->messages()) {
                // Other kinds of message are not reported. A script that fails to compile is still
                // tokenized below, so its calls are examined as well.
                if (m.kind != script::Message::Kind::CompileError) continue;
                add(Severity::Error, location, action, place ? place->line : m.line, place ? place->column : m.column,
                    prefix + trArgs("скрипт не компилируется: %1", {explainScriptMessage(m, code)}));
            }
        }

        const std::vector<SourceToken> tokens = script::tokenizeScript(code);
        auto literal = [&](const std::pair<std::size_t, std::size_t>& arg,
                           SourceToken::Kind kind) -> const SourceToken* {
            // Gives the token only if the argument consists of exactly that one token; an
            // expression such as 'a' + 'b' or an empty argument gives null.
            return arg.second - arg.first == 1 && tokens[arg.first].kind == kind ? &tokens[arg.first] : nullptr;
        };
        for (const Call& call : findCalls(tokens)) {
            const SourceToken& name = tokens[call.name];
            const std::string& fn = name.text;
            if (fn == "goto" && call.arguments.size() == 1) {
                const auto [first, last] = call.arguments[0];
                // A minus sign is a token of its own, so goto(-3) has a two-token argument and
                // yields the target -3, which is then reported as out of range. goto(1+2) has
                // three tokens and counts as computed.
                const bool negative = last - first == 2 && isSymbol(tokens[first], "-");
                const SourceToken* number =
                    negative ? (tokens[first + 1].kind == SourceToken::Kind::Integer ? &tokens[first + 1] : nullptr)
                             : literal(call.arguments[0], SourceToken::Kind::Integer);
                if (!number) {
                    // Recorded only for an action the player offers, because this flag later
                    // softens the wording for locations that look unreachable.
                    if (runs) found.computes[static_cast<std::size_t>(location)] = true;
                    continue;
                }
                const std::int64_t target = negative ? -std::int64_t{number->integer} : number->integer;
                // Targets out of range are stored too; reach() filters them out before using them
                // as indexes.
                found.links.push_back({location, action, target, runs});
                if (engine && (target < 1 || target > quest.LocCount))
                    at(name, Severity::Error,
                       trArgs("goto(%1): такой локации нет, в квесте локации с 1 по %2",
                              {std::to_string(target), std::to_string(quest.LocCount)}));
            }
            // Without an engine only timer matters past this point, because its code may hold
            // further gotos.
            if (!engine && fn != "timer") continue;
            const std::string declared = declaredName(fn);
            for (const player::SelectorArgument& s : player::myUnitSelectors()) {
                if (declared != s.function || s.argument >= call.arguments.size()) continue;
                // Only a selector written as a plain string literal can be judged; one put
                // together at run time is passed over.
                const SourceToken* text = literal(call.arguments[s.argument], SourceToken::Kind::String);
                if (text && !player::selectorNumber(text->text, s.prefix))
                    at(*text, Severity::Error,
                       trArgs("%1: %2 ничего не выбирает, нужно от '%31' до '%3%4'",
                              {declared, quoted(text->text), s.prefix,
                               std::to_string(s.prefix == player::kActionSelector ? kActionCount : kParamCount)}));
            }
            if ((fn == "showimage" || fn == "playsound" || fn == "playeffect") && call.arguments.size() == 1) {
                const SourceToken* file = literal(call.arguments[0], SourceToken::Kind::String);
                if (!file) continue;
                if (fn == "showimage" && !knownPicture(file->text))
                    at(*file, Severity::Error,
                       trArgs("картинка %1: неизвестное расширение, нужно bmp, ico, wmf, emf, jpg или jpeg", {quoted(file->text)}));
                else if (!folder.empty()) {
                    // Within this block found is the path of the file and hides the member of the
                    // same name that holds the links.
                    const std::string found = fileBeside(folder, file->text);
                    if (found.empty())
                        at(*file, Severity::Warning, trArgs("файла %1 нет рядом с файлом проекта", {quoted(file->text)}));
                    // When the file is missing, the warning was appended just above, so
                    // problems.back() is that very warning. Nothing may be added to problems
                    // between the two statements.
                    if (media) media->push_back({file->text, found, found.empty() ? problems.back() : QuestProblem{}});
                }
            }
            // A warning, not an error: the timer accepts another direction, but its value then
            // stands still.
            if (engine && fn == "timer" && call.arguments.size() == 4) {
                const SourceToken* direction = literal(call.arguments[1], SourceToken::Kind::String);
                if (direction && direction->text != "plus" && direction->text != "minus")
                    at(*direction, Severity::Warning, texts::fillIn(texts::kTimerDirection, {quoted(direction->text)}));
            }
            if (fn == "timer" && call.arguments.size() == 4) {
                const SourceToken* timerCode = literal(call.arguments[3], SourceToken::Kind::String);
                if (!timerCode) {
                    // Code that is not a literal cannot be read here and may go anywhere, so it
                    // counts like a goto with a computed target.
                    if (runs) found.computes[static_cast<std::size_t>(location)] = true;
                } else if (depth < kMaxNestedCode) {
                    // Keeps the outermost literal as the place, since only that one has a position
                    // in the action's script. The action itself has depth 0, so timer code is
                    // walked at depths 1 to 4 and left alone below that. runs is passed on because
                    // nested code is offered exactly when its action is.
                    script(timerCode->text, location, action, runs, depth + 1, place ? place : timerCode);
                }
            }
        }
    }

    // Every action of every location, then what location 1 reaches.
    void walk() {
        // A model whose array is shorter than its count is walked as far as it goes.
        const std::int64_t stored = static_cast<std::int64_t>(quest.Locations.size()) - 1;
        // Index 0 of the array is not a location, hence the size less one. With LocCount 10 and an
        // array of 8 the walk covers 1 to 7; an empty array gives 0, not -1.
        found.count = static_cast<int>(std::max<std::int64_t>(0, std::min<std::int64_t>(quest.LocCount, stored)));
        // One slot more than there are locations, so that location numbers index it directly. It
        // must be sized before script() runs, which writes to it.
        found.computes.assign(static_cast<std::size_t>(found.count) + 1, false);
        for (int n = 1; n <= found.count; ++n) {
            const TQuest& loc = quest.Locations[static_cast<std::size_t>(n)];
            if (engine)
                for (const std::string& token : deadDescriptionTokens(loc.Description))
                    add(Severity::Warning, n, 0, 0, 0,
                        texts::fillIn(texts::kDescriptionToken, {"«" + cp1251ToUtf8(token) + "»"}));
            for (int k = 1; k <= kActionCount; ++k) {
                const std::string& caption = loc.actionCaption(k);
                const std::string& code = loc.actionCode(k);
                // A script of nothing but white space counts as none: it is neither compiled nor
                // searched for links.
                const bool blank = isBlank(code);
                if (engine && !caption.empty() && blank)
                    add(Severity::Warning, n, k, 0, 0,
                        tr("у действия есть надпись, но нет скрипта: выбор ничего не сделает"));
                if (engine && caption.empty() && !blank)
                    add(Severity::Warning, n, k, 0, 0, tr("у действия есть скрипт, но нет надписи: игрок его не увидит"));
                // A script without a caption is still checked, but with runs false its gotos do
                // not make a location reachable.
                if (!blank) script(code, n, k, !caption.empty(), 0, nullptr);
            }
        }
        reach();
    }

    // Marks what can be reached from location 1 through offered gotos with literal targets. Needs
    // count, links and computes complete.
    void reach() {
        const auto count = static_cast<std::size_t>(found.count);
        found.reached.assign(count + 1, false);
        if (count < 1) return;
        std::vector<std::vector<int>> targets(count + 1);
        for (const QuestLink& link : found.links)
            if (link.runs && link.target >= 1 && link.target <= static_cast<std::int64_t>(count))
                targets[static_cast<std::size_t>(link.location)].push_back(static_cast<int>(link.target));
        // Works as a stack. The order of visits does not matter, as only the set of reached
        // locations is kept.
        std::vector<int> queue{1};
        found.reached[1] = true;
        while (!queue.empty()) {
            const auto n = static_cast<std::size_t>(queue.back());
            queue.pop_back();
            // Only reached locations count: a computed goto in a location nobody gets to opens no
            // way to others.
            found.computedOnPath = found.computedOnPath || found.computes[n];
            for (int target : targets[n])
                if (!found.reached[static_cast<std::size_t>(target)]) {
                    // Marked when pushed, not when popped, so a location enters the stack once at
                    // most and cycles of gotos end.
                    found.reached[static_cast<std::size_t>(target)] = true;
                    queue.push_back(target);
                }
        }
    }
};

// Location is tested before field, because field 0 of location 0 is a parameter name, whereas
// field 0 of a real location is its description.
const char* fieldText(const ReservedHit& hit) {
    if (hit.location == 0) return "в имени параметра %1 есть служебный символ «%2», квест с ним не сохранится и не скомпилируется";
    if (hit.field == 0) return "в описании есть служебный символ «%2», квест с ним не сохранится и не скомпилируется";
    return hit.inCode() ? "в скрипте действия есть служебный символ «%2», квест с ним не сохранится и не скомпилируется"
                        : "в надписи действия есть служебный символ «%2», квест с ним не сохранится и не скомпилируется";
}

}  // namespace

std::vector<std::string> deadDescriptionTokens(std::string_view description) {
    // The spellings that count as filled in, matched exactly and with case: "<p1>" is live, "<P1>"
    // is not.
    static constexpr std::string_view kTokens[] = {"<param1>", "<param2>", "<param3>", "<param4>", "<param5>",
                                                   "<param6>", "<p1>",     "<p2>",     "<p3>",     "<p4>",
                                                   "<p5>",     "<p6>",     "<time>"};
    std::vector<std::string> dead;
    for (std::size_t open = description.find('<'); open != std::string_view::npos;
         open = description.find('<', open + 1)) {
        // The search resumes just after the "<", not after this ">", so a stray "<" hides nothing:
        // in "a < b <p7>" the first try fails on the space and the second finds "<p7>".
        const std::size_t close = description.find('>', open);
        if (close == std::string_view::npos) break;
        const std::string_view token = description.substr(open, close - open + 1);
        // What looks meant as a token: a word of letters and digits, in any
        // case, that names a parameter or the time.
        std::string word;
        for (const char c : token.substr(1, token.size() - 2)) {
            if (!std::isalnum(static_cast<unsigned char>(c))) {
                // Without clearing, "<p7 x>" would leave "p7" behind and pass for a token.
                word.clear();
                break;
            }
            word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        const auto digitsAfter = [&](std::string_view head) {
            // The size test refuses a bare "p" or "param", which all_of would accept for having no
            // characters left to fail on.
            return word.size() > head.size() && word.starts_with(head) &&
                   std::all_of(word.begin() + static_cast<std::ptrdiff_t>(head.size()), word.end(),
                               [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
        };
        if (!(word == "time" || digitsAfter("param") || digitsAfter("p"))) continue;
        if (std::find(std::begin(kTokens), std::end(kTokens), token) != std::end(kTokens)) continue;
        // Repeats are compared as spelled, so "<P7>" and "<p7>" are listed separately.
        if (std::find(dead.begin(), dead.end(), token) == dead.end()) dead.emplace_back(token);
    }
    return dead;
}

QuestLinks findQuestLinks(const QuestModel& quest) {
    std::vector<QuestProblem> none;
    QuestLinks links;
    const std::string noFolder;
    // The walker holds references, so these locals must outlive the walk. Problems may still be
    // noted for timer arguments, and they are dropped with none.
    Walker{nullptr, quest, noFolder, none, links}.walk();
    return links;
}

std::string unreachableMessage(bool computedOnPath) {
    return tr(computedOnPath ? "сюда не ведёт ни один goto с числом из локации 1; может быть, сюда ведёт "
                               "goto с вычисляемым номером"
                             : "локация недостижима: сюда не ведёт ни один goto из локации 1");
}

QuestChecker::QuestChecker() : engine_(std::make_unique<script::Engine>()) {
    // Handlers do nothing because the engine here only compiles; the declarations are what scripts
    // are compiled against.
    engine_->addUnit(player::bindMyUnit(
        [](const script::HostFunction&) { return script::HostHandler::generic([](script::CallContext&) {}); }));
}

QuestChecker::~QuestChecker() = default;

std::optional<script::Message> QuestChecker::compileError(std::string_view code) {
    const std::unique_ptr<script::Program> program = engine_->compile(code);
    for (const script::Message& m : program->messages())
        if (m.kind == script::Message::Kind::CompileError) return m;
    return std::nullopt;
}

std::vector<NamedMedia> QuestChecker::namedMedia(const QuestModel& quest, const std::string& folder) {
    std::vector<QuestProblem> problems;
    QuestLinks links;
    std::vector<NamedMedia> media;
    // The walk needs the engine, since without one media calls are skipped, and the problem list,
    // since the missing-file warnings are copied out of it.
    Walker walker{engine_.get(), quest, folder, problems, links, &media};
    walker.walk();
    return media;
}

std::vector<QuestProblem> QuestChecker::scriptProblems(const QuestModel& quest, int location, int action,
                                                     const std::string& code) {
    std::vector<QuestProblem> problems;
    QuestLinks links;
    // script() indexes computes by location, and without walk() nobody else sizes it. A negative
    // location is treated as 0.
    links.computes.assign(static_cast<std::size_t>(std::max(location, 0)) + 1, false);
    const std::string noFolder;
    // Calls script() directly, so captions, descriptions and reachability play no part, and the
    // empty folder turns the file lookup off.
    Walker{engine_.get(), quest, noFolder, problems, links}.script(code, std::max(location, 0), action, true, 0,
                                                                   nullptr);
    return problems;
}

std::vector<QuestProblem> QuestChecker::check(const QuestModel& quest, const std::string& folder) {
    std::vector<QuestProblem> problems;
    QuestLinks links;
    Walker walker{engine_.get(), quest, folder, problems, links};
    walker.walk();

    for (const ReservedHit& hit : findReservedBytes(quest)) {
        const int action = hit.action();
        int line = 0, column = 0;
        if (hit.inCode()) {
            const std::string& code = quest.Locations[static_cast<std::size_t>(hit.location)].actionCode(action);
            const std::size_t at = code.find(static_cast<char>(hit.byte));
            line = 1 + static_cast<int>(std::count(code.begin(), code.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
            const std::size_t lineStart = code.rfind('\n', at);
            column = static_cast<int>(at - (lineStart == std::string::npos ? 0 : lineStart + 1)) + 1;
        }
        std::string message =
            trArgs(fieldText(hit), {std::to_string(hit.field + 1), cp1251ToUtf8(std::string(1, static_cast<char>(hit.byte)))});
        walker.add(Severity::Error, hit.location, action, line, column, std::move(message));
    }

    // Starts at 2 because the game begins in location 1, which needs no goto leading to it.
    for (int n = 2; n <= links.count; ++n)
        if (!links.reached[static_cast<std::size_t>(n)])
            walker.add(Severity::Warning, n, 0, 0, 0, unreachableMessage(links.computedOnPath));

    // Stable, so problems at the same place keep the order they were found in. Those of a location
    // itself have action 0 and come before those of its actions.
    std::stable_sort(problems.begin(), problems.end(), [](const QuestProblem& a, const QuestProblem& b) {
        return std::tie(a.location, a.action, a.line, a.column) < std::tie(b.location, b.action, b.line, b.column);
    });
    return problems;
}

}  // namespace kelto::creator
