// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/model/modelerror.h"

using namespace Qt::StringLiterals;

// Carries a broken rule's message outward through nested JSON while the path grows at its front,
// so callers must enter positions from the innermost outward.
ModelError::ModelError(QString message) : m_message(std::move(message))
{
    refreshWhat();
}

const char *ModelError::what() const noexcept
{
    return m_what.constData();
}

void ModelError::enterKey(QLatin1StringView key)
{
    // A bracket attaches without a dot: "type", then index 2, then "stores" gives "[2].type" and
    // finally "stores[2].type".
    if (m_path.isEmpty() || m_path.startsWith(u'['))
        m_path.prepend(key);
    else
        m_path = key + u'.' + m_path;
    refreshWhat();
}

void ModelError::enterIndex(qsizetype index)
{
    const QString position = u"[%1]"_s.arg(index);
    if (m_path.isEmpty() || m_path.startsWith(u'['))
        m_path.prepend(position);
    else
        m_path = position + u'.' + m_path;
    refreshWhat();
}

void ModelError::refreshWhat()
{
    m_what = (m_path.isEmpty() ? m_message : m_path + u": "_s + m_message).toUtf8();
}
