/*
 * Converts between Windows-1251 bytes and QString by way of UTF-8, which both kelto's converters
 * and Qt handle. The widget and quest variants add the change of line breaks to the plain
 * conversions.
 */
#include "platform/text_codec.h"

#include "kelto/cp1251.h"
#include "kelto/quest.h"

#include <QFileInfo>
#include <QList>

namespace kelto::platform {

QString toQString(std::string_view cp1251) {
    const std::string utf8 = cp1251ToUtf8(cp1251);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string fromQString(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return utf8ToCp1251(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

QString toWidgetText(std::string_view cp1251) {
    QString s = toQString(cp1251);
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return s;
}

std::string toQuestText(QString text) {
    // Breaks are first reduced to a single LF, so "a\r\nb\rc" becomes "a\nb\nc" and then
    // "a\r\nb\r\nc". Without this step an existing "\r\n" would end up as "\r\r\n".
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return fromQString(text);
}

QString firstRefusedCharacter(const QString& text, TextFile file) {
    // UCS-4 keeps a character beyond 16 bits in one piece, so it is returned whole and not as half
    // a surrogate pair.
    for (const char32_t cp : text.toUcs4()) {
        const int byte = cp1251FromUnicode(cp);
        if (byte < 0 || isReservedByte(static_cast<unsigned char>(byte), file)) return QString::fromUcs4(&cp, 1);
    }
    return QString();
}

QString localFileName(std::string_view cp1251) {
    const QString name = toQString(cp1251);
    // The name as written wins when both forms exist, and is also what comes back when neither
    // does.
    if (!name.contains(QLatin1Char('\\')) || QFileInfo::exists(name)) return name;
    QString slashed = name;
    slashed.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QFileInfo::exists(slashed) ? slashed : name;
}

QString translated(const char* russianUtf8) { return QString::fromUtf8(kelto::tr(russianUtf8)); }

// Out of line: the player calls it from many places and carries every byte.
QString readerText(ReaderWord word) { return QString::fromUtf8(readerWord(word)); }

}  // namespace kelto::platform
