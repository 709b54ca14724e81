/*
 * Makes a program the current user's default for a file type on freedesktop desktops.
 * registerFileAssociation() writes a MIME description, then a desktop entry for the program, and
 * finally names that entry as the default in mimeapps.list. The first failure ends the run with a
 * message, and files written before it stay. Once the files are in place, the desktop's database
 * tools are started if they are installed.
 */
#include "platform/file_association.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>

namespace kelto::platform {

namespace {

// With the variable unset and the home folder /home/user, the fallback ".local/share" gives
// /home/user/.local/share.
QString homeFolder(const char* variable, const QString& fallback) {
    const QString value = qEnvironmentVariable(variable);
    // The variable counts only when it names an absolute path.
    if (!value.isEmpty() && QDir::isAbsolutePath(value)) return value;
    return QDir::homePath() + QLatin1Char('/') + fallback;
}

// Creates missing folders, then replaces the file as a whole. error may be null.
bool writeText(const QString& path, const QString& text, QString* error) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        if (error)
            *error = QCoreApplication::translate("FileAssociation", "не удалось создать папку «%1»")
                         .arg(QFileInfo(path).absolutePath());
        return false;
    }
    // QSaveFile writes to a temporary file and puts it in place on commit(), so a failed write
    // leaves the old content. That matters for mimeapps.list, which also holds the choices for
    // other file types.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
        if (error)
            *error = QCoreApplication::translate("FileAssociation", "не удалось записать «%1»: %2")
                         .arg(path, file.errorString());
        return false;
    }
    return true;
}

// Escapes the double quote besides <, > and &, which the quoted XML attributes need.
QString xmlEscaped(const QString& text) { return text.toHtmlEscaped(); }

// Sets key=value in [group] of a desktop-style key file, keeping every other line.
QString withKey(const QString& text, const QString& group, const QString& key, const QString& value) {
    QStringList lines = text.split(QLatin1Char('\n'));
    // Text ending in a line break splits into a last empty item; without removing it, each rewrite
    // would add a blank line. Empty text becomes an empty list this way.
    if (!lines.isEmpty() && lines.constLast().isEmpty()) lines.removeLast();
    const QString header = QLatin1Char('[') + group + QLatin1Char(']');
    const QString entry = key + QLatin1Char('=') + value;
    int groupAt = -1;
    for (int i = 0; i < lines.size(); ++i) {
        if (lines.at(i).trimmed() == header) {
            groupAt = i;
            break;
        }
    }
    // No such group yet: it is appended at the end, set off by a blank line unless the text is
    // empty or already ends in one.
    if (groupAt < 0) {
        if (!lines.isEmpty() && !lines.constLast().trimmed().isEmpty()) lines << QString();
        lines << header << entry;
        return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
    }
    // Looks for the key from the header to the next line starting with "[", so the same key in
    // another group is left alone.
    int end = groupAt + 1;
    while (end < lines.size() && !lines.at(end).trimmed().startsWith(QLatin1Char('['))) {
        const QString line = lines.at(end).trimmed();
        const int eq = line.indexOf(QLatin1Char('='));
        // eq > 0 skips lines without "=" or without a key before it. A match is replaced whole,
        // including any further programs its value listed.
        if (eq > 0 && line.left(eq).trimmed() == key) {
            lines[end] = entry;
            return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
        }
        ++end;
    }
    // end is now the next header or the end of the text. In "[A]", "x=1", "[B]" a new key for A
    // goes in at index 2, just before "[B]".
    lines.insert(end, entry);
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// The tools are optional: a missing one is passed over, and a started one is not waited for.
void startIfInstalled(const QString& tool, const QStringList& arguments) {
    const QString path = QStandardPaths::findExecutable(tool);
    if (!path.isEmpty()) QProcess::startDetached(path, arguments);
}

}  // namespace

QString desktopExecLine(const QString& program) {
    // Inside double quotes the entry format reserves " ` $ and \ (escaped by a
    // backslash), and a value string escapes every backslash once more; % is
    // a field code everywhere and doubles.
    QString quoted;
    // Each character is replaced in a single pass, so added backslashes are not escaped again.
    // /opt/a$b becomes /opt/a\\$b, one backslash becomes four, and 100% becomes 100%%.
    for (const QChar c : program) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$'))
            quoted += QStringLiteral("\\\\") + c;
        else if (c == QLatin1Char('\\'))
            quoted += QStringLiteral("\\\\\\\\");
        else if (c == QLatin1Char('%'))
            quoted += QStringLiteral("%%");
        else
            quoted += c;
    }
    // The %f stays outside the quotes: it is the field code the desktop replaces with the opened
    // file.
    return QStringLiteral("\"%1\" %f").arg(quoted);
}

bool registerFileAssociation(const FileAssociation& a, QString* error) {
    const QString data = homeFolder("XDG_DATA_HOME", QStringLiteral(".local/share"));
    const QString config = homeFolder("XDG_CONFIG_HOME", QStringLiteral(".config"));
    // The type's slash would name a subfolder: "text/plain" becomes "text-plain". The replacement
    // works on a copy.
    const QString baseName = QString(a.mimeType).replace(QLatin1Char('/'), QLatin1Char('-'));

    const QString mimeXml = QStringLiteral(
                                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                                "  <mime-type type=\"%1\">\n"
                                "    <comment>%2</comment>\n"
                                "    <glob pattern=\"%3\"/>\n"
                                "  </mime-type>\n"
                                "</mime-info>\n")
                                .arg(xmlEscaped(a.mimeType), xmlEscaped(a.comment), xmlEscaped(a.pattern));
    if (!writeText(data + QStringLiteral("/mime/packages/") + baseName + QStringLiteral(".xml"), mimeXml, error))
        return false;

    // The arg() call with three texts fills all places in one pass, so percent signs in the
    // program's path are not taken for places.
    const QString entry = QStringLiteral(
                              "[Desktop Entry]\n"
                              "Type=Application\n"
                              "Name=%1\n"
                              "Exec=%2\n"
                              "MimeType=%3;\n"
                              "NoDisplay=true\n"
                              "Terminal=false\n")
                              .arg(a.programName, desktopExecLine(a.program), a.mimeType);
    if (!writeText(data + QStringLiteral("/applications/") + a.desktopId, entry, error)) return false;

    const QString listPath = config + QStringLiteral("/mimeapps.list");
    QString list;
    QFile existing(listPath);
    if (existing.exists()) {
        // A missing list is simply started anew, but one that exists and cannot be read stops the
        // run: writing it from empty text would lose its other entries.
        if (!existing.open(QIODevice::ReadOnly)) {
            if (error)
                *error = QCoreApplication::translate("FileAssociation", "не удалось прочитать «%1»: %2")
                             .arg(listPath, existing.errorString());
            return false;
        }
        list = QString::fromUtf8(existing.readAll());
    }
    list = withKey(list, QStringLiteral("Default Applications"), a.mimeType, a.desktopId);
    if (!writeText(listPath, list, error)) return false;

    // Comes after the writing because the tools build their caches from these files. Their outcome
    // is not checked, so true means that the three files were written.
    startIfInstalled(QStringLiteral("update-mime-database"), {data + QStringLiteral("/mime")});
    startIfInstalled(QStringLiteral("update-desktop-database"), {data + QStringLiteral("/applications")});
    return true;
}

}  // namespace kelto::platform
