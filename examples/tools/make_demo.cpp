// Writes the demo quest (demo.kti) and its two sounds into the folder given.
// The pictures beside them are made with ImageMagick (see README.md there).
// Texts are written here in UTF-8 and stored as Windows-1251.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "kelto/cp1251.h"
#include "kelto/project_file.h"
#include "kelto/quest.h"
#include "kelto/save_file.h"

namespace {

// Converts before adding the carriage returns, so "a\nb" comes out as four bytes. Input must use
// bare \n: an existing \r\n would become \r\r\n.
std::string t(const std::string& utf8) {
    const std::string s = kelto::utf8ToCp1251(utf8);
    // Line breaks of quest texts are CR LF.
    std::string out;
    for (char c : s) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// Holds both texts as UTF-8 with bare \n; setLocation converts them, so they must not be passed
// through t beforehand.
struct Action {
    std::string caption, code;
};

// Writes into slot n directly, so q.Locations must already be large enough. The first action goes
// to number 1, and action numbers beyond the list keep what the model already had.
void setLocation(kelto::QuestModel& q, int n, const std::string& description, const std::vector<Action>& actions) {
    kelto::TQuest& loc = q.Locations[static_cast<std::size_t>(n)];
    loc.Description = t(description);
    for (std::size_t k = 0; k < actions.size(); ++k) {
        loc.actionCaption(static_cast<int>(k) + 1) = t(actions[k].caption);
        loc.actionCode(static_cast<int>(k) + 1) = t(actions[k].code);
    }
}

// StopSound ends the script when no music was started (no sound file beside
// the quest): restart comes first, so starting over always works.

// Back on the square the tower stays locked until the reader holds the lantern and the key.
const std::string kToSquare =
    "goto(2);\n"
    "action('action2', 'param2');\n"
    "action('action2', 'param3');";

// Builds a game of eight locations: 1 is the start, 2 the square that joins the shop (3), the
// tower (5) and the bench (8), 4 follows the purchase, and 6 and 7 are the two endings. The
// numbers inside the goto calls are plain text, so renumbering a location means changing every
// script that names it.
kelto::QuestModel demoQuest() {
    kelto::QuestModel q = kelto::QuestModel::newQuest();
    q.LocCount = 8;
    // Locations are numbered from 1, so eight of them need nine slots; slot 0 is not filled here.
    q.Locations.resize(9);
    q.ParamName1 = t("Монеты");
    q.ParamValue1 = 3;
    q.ParamName2 = t("Фонарь");
    q.ParamName3 = t("Ключ");
    q.ParamName4 = t("Путник");
    q.ParamName5 = t("Масло");
    q.ParamName6 = t("Очки");

    // An empty answer to the name question is replaced with a default, because later descriptions
    // address the player through <param4>.
    setLocation(q, 1,
                "Фонарщик\n"
                "Когда-то над площадью этого города каждую ночь горел большой огонь на башне. "
                "Теперь фонари погасли, и город тонет в темноте. Говорят, зажечь огонь снова "
                "может только тот, у кого есть фонарь и ключ от башни.\n"
                "В кармане у вас <p1> монеты.\n"
                "Действия выбираются мышью или цифрами 1-6; Ctrl+S сохраняет игру, Ctrl+L загружает её.",
                {{"Начать игру",
                  "InputParam('param4', 'Знакомство', 'Как вас зовут?');\n"
                  "if _param4_ = '' then Params('param4', 'Путник');\n"
                  "PlaySound('demo_music.mid');\n"
                  "FormName('Фонарщик - ночной город');\n" +
                      kToSquare}});

    // The timer is given its own ending: once _time_ reaches 0, the code stops the timer and moves
    // to location 7. Both ways out of the tower stop it too, so it does not carry on into the next
    // location.
    setLocation(q, 2,
                "<param4>, вы стоите на площади ночного города. Фонари погасли, "
                "только над лавкой горит окно.\n"
                "Монет: <p1>. Масла: <p5>.\n"
                "На башню без фонаря и ключа не подняться.",
                {{"Зайти в лавку", "goto(3);"},
                 {"Подняться на башню",
                  "LoseParam('param3');\n"
                  "goto(5);\n"
                  "AddText('Ключ остался в замке двери.');\n"
                  "timer(10, 'minus', 'Осталось секунд:', "
                  "'if _time_ <= 0 then begin StopTimer; goto(7); end;');"},
                 {"Посмотреть на карту",
                  "ShowImage('demo_map.bmp');\n"
                  "AddText('На карте отмечены лавка, скамейка и башня.');"},
                 {"Осмотреть скамейку", "goto(8);"}});

    // The price is tested before it is taken: the starting 3 coins leave 1, which location 4 then
    // shows, and a second purchase with that 1 coin ends in the refusal text.
    setLocation(q, 3,
                "Лавочник протирает прилавок.\n"
                "- Фонарь стоит две монеты, а масло я налью бесплатно, - говорит он.",
                {{"Купить фонарь (2 монеты)",
                  "if _p1_ >= 2 then\n"
                  "begin\n"
                  "  minus_p('p1', 2);\n"
                  "  TakeParam('param2');\n"
                  "  hint('param2', 'Старый медный фонарь');\n"
                  "  PlayEffect('demo_bell.wav');\n"
                  "  goto(4);\n"
                  "  ShowImage('demo_lantern.jpg');\n"
                  "end\n"
                  "else\n"
                  "  AddText('Монет не хватает.');"},
                 {"Налить масла",
                  "InputP('p5', 'Масло', 'Сколько ламп масла налить (число)?');\n"
                  "AddText('Масла теперь: ' + IntToStr(_p5_));"},
                 {"Выйти на площадь", kToSquare}});

    setLocation(q, 4,
                "Фонарь ваш! Монет осталось: <p1>.\n"
                "Он тяжёлый и тёплый, а стекло чуть закопчено.",
                {{"Выйти на площадь", kToSquare}});

    // The score is ten points for each second left plus the oil: 6 seconds and 2 measures of oil
    // give 6 * 10 + 2 = 62.
    setLocation(q, 5,
                "Вы поднимаетесь на башню. Ступени крошатся под ногами: у вас 10 секунд, "
                "чтобы зажечь большой огонь!",
                {{"Зажечь огонь",
                  "StopTimer;\n"
                  "plus_p('p6', _time_ * 10 + _p5_);\n"
                  "PlayEffect('demo_bell.wav');\n"
                  "goto(6);"},
                 {"Спуститься", "StopTimer;\n" + kToSquare}});

    setLocation(q, 6,
                "Огонь горит над городом, и окна отвечают ему светом.\n"
                "<param4>, ваш счёт: <p6> очков (оставалось <time> с).",
                {{"Титры",
                  "TITR('Фонарщик', 'Демо-квест Kelto##Сюжет, код и звуки:#проект Kelto##"
                  "Спасибо за игру!', 30);"},
                 {"Сыграть заново", "restart;\nStopSound;"},
                 {"Выйти", "Close;"}});

    setLocation(q, 7, "Время вышло: ступени рухнули, и вы едва успели спрыгнуть на крышу лавки.",
                {{"Попробовать снова", "restart;\nStopSound;"}, {"Выйти", "Close;"}});

    // The search can be chosen again and again, so the coins may grow past the starting three;
    // taking the key leads straight back to the square.
    setLocation(q, 8, "Под скамейкой что-то блестит. Это ключ от двери башни!",
                {{"Взять ключ",
                  "TakeParam('param3');\n"
                  "hint('param3', 'Ключ от двери башни');\n"
                  "PlayEffect('demo_bell.wav');\n" +
                      kToSquare},
                 {"Поискать ещё",
                  "if rand(2) = 0 then\n"
                  "begin\n"
                  "  plus_p('p1', 1);\n"
                  "  AddText('Нашлась монета! Теперь их ' + IntToStr(_p1_) + '.');\n"
                  "end\n"
                  "else\n"
                  "  AddText('Только опавшие листья.');"}});
    return q;
}

// Appends the low byte first, as RIFF files require: 0x1234 becomes 34 12. Bits above the lowest
// sixteen are dropped.
void put16(std::string& s, unsigned v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}
// Low half first, so the whole value is little-endian: 11025, or 0x2B11, becomes 11 2B 00 00.
void put32(std::string& s, unsigned v) {
    put16(s, v & 0xFFFF);
    put16(s, v >> 16);
}

// A short bell: two decaying partials, 8-bit mono.
std::string bellWav() {
    // Multiplying before dividing matters in integer arithmetic: 11025 * 6 / 10 is 6615 samples,
    // or 0.6 seconds, while 6 / 10 on its own would be 0.
    const unsigned rate = 11025, samples = rate * 6 / 10;
    std::string data;
    for (unsigned i = 0; i < samples; ++i) {
        const double x = static_cast<double>(i) / rate;
        // The weights 0.6 and 0.3 keep v within 0.9 of zero, so 128 + 120 * v stays between 20 and
        // 236 and fits a byte. Eight-bit WAV samples are unsigned with silence at 128, which is
        // also the first sample. By the end the decay factor is about 0.03, so the sound stops
        // almost at silence.
        const double v =
            std::exp(-6.0 * x) * (0.6 * std::sin(2 * M_PI * 880 * x) + 0.3 * std::sin(2 * M_PI * 2217 * x));
        data += static_cast<char>(static_cast<int>(128 + 120 * v));
    }
    std::string wav = "RIFF";
    // The RIFF size leaves out its own 8-byte header: 4 bytes of "WAVE", 24 of the format chunk
    // and 8 of the data chunk's header make the 36.
    put32(wav, 36 + static_cast<unsigned>(data.size()));
    wav += "WAVEfmt ";
    put32(wav, 16);
    put16(wav, 1);  // PCM
    put16(wav, 1);  // mono
    put32(wav, rate);
    put32(wav, rate);  // bytes per second
    // Bytes per sample frame, then bits per sample. The byte rate above equals the sample rate
    // only because a frame is one byte; stereo or 16-bit sound would change all of these together.
    put16(wav, 1);
    put16(wav, 8);
    wav += "data";
    put32(wav, static_cast<unsigned>(data.size()));
    return wav + data;
}

// A quiet tune, format 0, one track.
std::string tuneMidi() {
    // MIDI note numbers, where 69 is the A at 440 Hz. Sixteen quarter notes of 0.75 seconds each
    // last 12 seconds.
    const int notes[] = {69, 72, 76, 74, 72, 69, 67, 69, 72, 71, 69, 64, 65, 67, 69, 69};
    std::string track;
    // The lengths are passed explicitly because the data contains zero bytes; without a length, a
    // literal starting with \x00 would give an empty string.
    track += std::string("\x00\xFF\x51\x03\x0B\x71\xB0", 7);  // 750,000 us per beat
    track += std::string("\x00\xC0\x0B", 3);                  // vibraphone
    for (int n : notes) {
        // Each event starts with its delay in ticks. Note-on follows at once with velocity 0x50,
        // and note-off comes 0x60 = 96 ticks later, which is one quarter at the division in the
        // file header. A note therefore takes 8 bytes.
        track += std::string("\x00\x90", 2);
        track += static_cast<char>(n);
        track += static_cast<char>(0x50);
        track += std::string("\x60\x80", 2);  // a quarter note later
        track += static_cast<char>(n);
        track += static_cast<char>(0x40);
    }
    // End-of-track event, which has to be the last one in the track.
    track += std::string("\x00\xFF\x2F\x00", 4);
    std::string midi("MThd\x00\x00\x00\x06\x00\x00\x00\x01\x00\x60", 14);
    midi += "MTrk";
    const unsigned len = static_cast<unsigned>(track.size());
    // MIDI lengths are big-endian, so put32 cannot be used here. This track has 7 + 3 + 16 * 8 + 4
    // = 142 bytes, written as 00 00 00 8E.
    midi += static_cast<char>(len >> 24);
    midi += static_cast<char>((len >> 16) & 0xFF);
    midi += static_cast<char>((len >> 8) & 0xFF);
    midi += static_cast<char>(len & 0xFF);
    return midi + track;
}

}  // namespace

// Returns 2 for wrong usage and 1 when the quest is refused or a write fails. The reserved-byte
// check comes before any output. The writes stop at the first failure, and files already written
// stay in the folder.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kelto-make-demo FOLDER\n");
        return 2;
    }
    const std::string dir = argv[1];
    std::string error;
    const kelto::QuestModel quest = demoQuest();
    if (!kelto::findReservedBytes(quest).empty()) {
        std::fprintf(stderr, "the demo holds a reserved byte\n");
        return 1;
    }
    if (!kelto::SaveProject(dir + "/demo.kti", quest, &error) ||
        !kelto::writeFileAtomically(dir + "/demo_bell.wav", bellWav(), &error) ||
        !kelto::writeFileAtomically(dir + "/demo_music.mid", tuneMidi(), &error)) {
        std::fprintf(stderr, "kelto-make-demo: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
