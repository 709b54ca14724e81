// Quest texts in tooltips. A tooltip guesses whether its text is rich text, so
// a description holding "<b>" or "<img src=...>" would be rendered as HTML. A
// quest text is escaped and framed as rich text explicitly: it shows exactly
// as written, line breaks kept and long lines wrapped.
#pragma once

#include <QString>

namespace kelto::widgets {

inline QString plainToolTip(const QString& text) {
    return QStringLiteral("<p style='white-space:pre-wrap'>") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

}  // namespace kelto::widgets
