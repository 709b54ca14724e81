/*
 * Explains a script engine message to the quest's author in the language of the interface.
 * explainScriptMessage recognises the message by trying the engine's English patterns with
 * matchPattern, then fills the captured arguments into the Russian text and keeps the English in
 * brackets. For an unknown name it also asks nearestName, which uses editDistance to find a
 * similar name among the host functions, the library routines and the script's own declarations.
 * The pattern table is built once, from the engine's own message list, so the two cannot drift
 * apart.
 */
#include "creator/script_messages_ru.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "creator/core_texts.h"
#include "kelto/cp1251.h"
#include "kelto/script_tokens.h"
#include "player/my_unit_table.h"
#include "script/messages.h"

namespace kelto::creator {

namespace {

using script::Msg;

// russian is null when russianOf has no text for the id; explainScriptMessage skips such a row.
struct Translation {
    Msg id;
    const char* english;  // the engine's pattern, "%s" for each argument
    const char* russian;  // "%1", "%2", "%3" for the arguments in order
};

// There is no default label, so a compiler that checks enum switches can point out a new Msg
// without a text.
const char* russianOf(Msg id) {
    switch (id) {
    case Msg::Expected: return "ожидается %1";
    case Msg::UnknownName: return "неизвестное имя %1";
    case Msg::IncompatibleAssign: return "несовместимые типы: нельзя присвоить %1 переменной типа %2";
    case Msg::IncompatibleOperands: return "несовместимые операнды";
    case Msg::MoreArgsExpected: return "не хватает аргументов";
    case Msg::TooManyArgs: return "слишком много аргументов";
    case Msg::DivisionByZero: return "деление на ноль";
    case Msg::UpperBound: return "индекс %1 больше верхней границы";
    case Msg::LowerBound: return "индекс %1 меньше нижней границы";
    case Msg::UnexpectedToken: return "неожиданное %1";
    case Msg::UnterminatedString: return "строка не закрыта";
    case Msg::UnterminatedComment: return "комментарий не закрыт";
    case Msg::BadNumber: return "неверное число %1";
    case Msg::BadChar: return "недопустимый символ %1";
    case Msg::Redeclared: return "имя %1 уже объявлено";
    case Msg::NotAVariable: return "%1 не переменная";
    case Msg::NotAType: return "%1 не тип";
    case Msg::NoValue: return "процедура %1 не возвращает значения";
    case Msg::BooleanExpected: return "нужно логическое значение";
    case Msg::IntegerExpected: return "нужно целое число";
    case Msg::OrdinalExpected: return "нужен порядковый тип";
    case Msg::ArrayExpected: return "нужен массив";
    case Msg::UnknownField: return "неизвестное поле %1";
    case Msg::VarArgNeeded: return "нужна переменная";
    case Msg::ClassesUnsupported: return "классы не поддерживаются";
    case Msg::NestingTooDeep: return "слишком глубокая вложенность";
    case Msg::ConstantExpected: return "нужно постоянное выражение";
    case Msg::BadRange: return "неверный диапазон";
    case Msg::TooLarge: return "тип данных слишком велик";
    case Msg::ForwardNotDefined: return "у объявленной заранее %1 нет тела";
    case Msg::BreakOutsideLoop: return "%1 вне цикла";
    case Msg::StackOverflow: return "переполнение стека";
    case Msg::StepLimit: return "превышен предел шагов";
    case Msg::Interrupted: return "скрипт прерван";
    case Msg::OutOfMemory: return "не хватает памяти";
    case Msg::NotInteger: return "%1 не целое число";
    case Msg::NotFloat: return "%1 не дробное число";
    case Msg::BadVariant: return "вариант типа %1 не переводится в тип %2";
    case Msg::BadFormat: return "неверная строка формата %1";
    case Msg::BadDate: return "неверная дата или время";
    case Msg::EmptyChar: return "пустая строка там, где нужен символ";
    case Msg::InvalidFloatOp: return "недопустимая операция с дробным числом";
    case Msg::ReRaise: return "повторный raise вне блока except";
    case Msg::NilRaise: return "raise пустого исключения";
    case Msg::HostFailedDefault: return "функция плеера не выполнилась";
    case Msg::HostNoResult: return "функция плеера %1 не дала результата своего типа";
    // Three arguments are the most that explainScriptMessage passes on; a text with %4 would need
    // a change there too.
    case Msg::ExpectedToClose: return "ожидается %1 (чтобы закрыть %2 из строки %3)";
    case Msg::SemicolonBeforeElse: return "перед else не ставится \";\"";
    case Msg::BadDirective: return "неверная директива %1";
    case Msg::DirectiveUnsupported: return "директива %1 не поддерживается";
    case Msg::IncludeUnsupported: return "в скриптах действий нельзя подключать файлы";
    case Msg::TypeAsValue: return "тип %1 нельзя использовать как значение";
    case Msg::ForwardTwice: return "%1 уже объявлено заранее в строке %2";
    case Msg::ForwardMismatch: return "объявление %1 отличается от объявленного заранее в строке %2";
    case Msg::NotInFinally: return "%1 нельзя в блоке finally";
    case Msg::LoopVarNotLocal: return "переменная цикла %1 должна быть локальной в подпрограмме";
    case Msg::ExpressionExpected: return "ожидается выражение";
    // No space before %1: a separator has to come with the argument itself.
    case Msg::AssertionFailed: return "утверждение не выполнено%1";
    case Msg::CannotInfer: return "тип %1 не выводится из значения";
    case Msg::UnknownMember: return "у %1 нет члена %2";
    case Msg::OverloadNeeded: return "%1 уже объявлено; пометьте оба объявления overload";
    case Msg::NoOverload: return "ни один вариант %1 не принимает такие аргументы";
    case Msg::NotCallable: return "подпрограмму %1 здесь нельзя использовать как значение";
    case Msg::NilCall: return "вызов неназначенной подпрограммы";
    case Msg::MethodOutside: return "метод %1 не объявлен в %2";
    case Msg::MethodNotTopLevel: return "методы принадлежат записям, объявленным вне подпрограмм";
    case Msg::NegativeLength: return "отрицательная длина массива %1";
    case Msg::EmptyArray: return "массив пуст";
    case Msg::LengthMismatch: return "массивы разной длины (%1 и %2)";
    }
    return nullptr;
}

// Filled on the first call; the initialisation of a local static is thread-safe.
const std::vector<Translation>& translations() {
    static const std::vector<Translation> table = [] {
        std::vector<Translation> t;
// The message list calls this macro for each of its rows, with the enumerator's name and the
// English pattern.
#define KELTO_ROW(name, text) t.push_back({Msg::name, text, russianOf(Msg::name)});
        KELTO_SCRIPT_MESSAGES(KELTO_ROW)
#undef KELTO_ROW
        return t;
    }();
    return table;
}

// Matches text against an English pattern, collecting what each "%s" stood for.
bool matchPattern(std::string_view english, std::string_view text, std::vector<std::string>& args) {
    // A quoted argument keeps its quotes: the Russian text quotes it the same way.
    std::string pattern(english);
    // Four characters become two, so the quotes around the placeholder now belong to the argument:
    // the pattern a "%s" b against a "x" b captures "x" with its quotes.
    for (std::size_t at; (at = pattern.find("\"%s\"")) != std::string::npos;) pattern.replace(at, 4, "%s");
    // The fixed pieces around the placeholders, one more than there are placeholders. A piece is
    // empty where a placeholder stands at either end or next to another.
    std::vector<std::string_view> parts;
    const std::string_view p(pattern);
    for (std::size_t from = 0;;) {
        const std::size_t at = p.find("%s", from);
        parts.push_back(p.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) break;
        from = at + 2;
    }
    if (!text.starts_with(parts.front())) return false;
    std::size_t pos = parts.front().size();
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const bool last = i + 1 == parts.size();
        // A middle piece is taken at its first occurrence, but the last one is tied to the end of
        // the text, so an argument may contain it: pieces [ and ] against [a]b] capture a]b. The
        // comparison with pos keeps the last piece from overlapping text already matched.
        const std::size_t at = last ? (text.ends_with(parts[i]) && text.size() - parts[i].size() >= pos
                                           ? text.size() - parts[i].size()
                                           : std::string_view::npos)
                                    : text.find(parts[i], pos);
        if (at == std::string_view::npos) return false;
        // After a failed match args may hold some captures, so the caller needs a fresh vector for
        // each pattern.
        args.emplace_back(text.substr(pos, at - pos));
        pos = at + parts[i].size();
    }
    // Without placeholders the loop did not run and only the beginning was compared, so abc would
    // also accept abcd; the lengths must agree.
    return parts.size() > 1 || text.size() == pos;
}

std::string lower(std::string_view s) {
    std::string out(s);
    // The cast matters: CP1251 letters above 127 can be negative as char, and tolower is undefined
    // for those.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Edits that turn a into b, a swap of neighbours counting as one.
std::size_t editDistance(std::string_view a, std::string_view b) {
    // d[i][j] is the distance between the first i characters of a and the first j of b. Row and
    // column 0 stand for the empty string, reached by deletions or insertions alone.
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i)
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            // The last two characters are swapped, so they are settled together from two steps
            // back: wrtie and write are 1 apart, where two replacements would cost 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

}  // namespace

std::string nearestName(std::string_view name, std::string_view code) {
    // Names are compared in lower case, but the one returned keeps the case it was declared with.
    const std::string wanted = lower(name);
    std::vector<std::string> known;
    for (const script::HostFunction& fn : player::myUnitDeclarations().functions()) known.push_back(fn.name);
    for (const script::LibraryRoutine& r : script::libraryRoutines()) known.emplace_back(r.name);
    // What the script declares: a name before ":" or "," (variables,
    // parameters), or after "procedure" / "function".
    const std::vector<script::SourceToken> tokens = script::tokenizeScript(code);
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind != script::SourceToken::Kind::Identifier) continue;
        // A comma also follows an argument in a call, so names that are merely used can be
        // collected here as well.
        const bool beforeColon =
            i + 1 < tokens.size() && (tokens[i + 1].spelling == ":" || tokens[i + 1].spelling == ",");
        const bool afterRoutine = i > 0 && (tokens[i - 1].spelling == "procedure" || tokens[i - 1].spelling == "function");
        if (beforeColon || afterRoutine) known.push_back(tokens[i].text);
    }
    // Slips of the keys: one edit in a short name, two in a longer one.
    const std::size_t limit = wanted.size() <= 4 ? 1 : 2;
    std::string best;
    // One past the limit, so a candidate has to be within the limit to be taken; if none is, the
    // result stays empty.
    std::size_t bestDistance = limit + 1;
    for (const std::string& candidate : known) {
        const std::string low = lower(candidate);
        // The unknown name may itself have been collected from the script, and at distance 0 it
        // would beat every real suggestion.
        if (low == wanted) continue;
        const std::size_t d = editDistance(wanted, low);
        // Strictly less, so on a tie the earlier candidate stays: host functions first, then
        // library routines, then the script's names.
        if (d < bestDistance) {
            bestDistance = d;
            best = candidate;
        }
    }
    return best;
}

std::string explainScriptMessage(const script::Message& message, std::string_view code) {
    // The Russian texts here are UTF-8, so the arguments cut from this string must be too.
    const std::string english = cp1251ToUtf8(message.text);
    // The first row that matches decides, so a broad pattern early in the list hides a narrower
    // one after it.
    for (const Translation& t : translations()) {
        std::vector<std::string> args;
        if (!t.russian || !matchPattern(t.english, english, args)) continue;
        // Other languages keep the English text but still go through the match, since the
        // suggestion below needs the captured name.
        const bool russian = interfaceLanguage() == Language::Russian;
        std::string text = !russian ? english : texts::fillIn(t.russian, {args.size() > 0 ? std::string_view(args[0]) : "",
                                                     args.size() > 1 ? std::string_view(args[1]) : "",
                                                     args.size() > 2 ? std::string_view(args[2]) : ""});
        if (t.id == Msg::UnknownName && !args.empty()) {
            std::string name = args[0];
            // matchPattern leaves the quotes on the name, and with them no candidate would be
            // compared fairly. The size check keeps a lone quote from counting as both ends.
            if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
            // Back to CP1251, so that the name is compared byte for byte with the script's names;
            // code is expected in that encoding as well.
            const std::string near = nearestName(utf8ToCp1251(name), code);
            if (!near.empty()) text += texts::fillIn(texts::kDidYouMean, {cp1251ToUtf8(near)});
        }
        return russian ? text + " (" + english + ")" : text;
    }
    // A text that fits none of the translated patterns is shown as it came, without a suggestion.
    return english;
}

}  // namespace kelto::creator
