// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/mail/outbox.h"

#include <sodium.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

#include <cstdio>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>
#include <utility>

using namespace Qt::StringLiterals;

// Turns a mail into a text file in a folder in two steps, so a reader of the final name finds a
// whole message or none. draft() writes and syncs the message under a temporary name and returns a
// Draft that owns that file. publish() renames it to its final name, while a Draft destroyed
// before that deletes it. draftAccountMail() only composes the text and leaves the file to
// draft(), and write() does both steps in one call. Failing to create, write or rename ends in
// std::runtime_error.
Q_LOGGING_CATEGORY(lcMail, "ovra.server.mail")

Outbox::Outbox(QString directory, QString from) : m_directory(std::move(directory)), m_from(std::move(from))
{
}

Outbox::Draft Outbox::draftAccountMail(const AccountMail &mail) const
{
    // The two values go in with one arg() call, which replaces the markers in a single pass, so a
    // "%2" inside a name stays as typed.
    QString body = u"Hello %1,\n\nan account has been created for you at %2.\n\n"_s.arg(mail.fullName, mail.orgName);
    body += u"Role: %1\n"_s.arg(mail.role);
    body += u"Login e-mail: %1\n"_s.arg(mail.to);
    if (!mail.phone.isEmpty())
        body += u"Login phone number: %1\n"_s.arg(mail.phone);
    body += u"Password: %1\n\n"_s.arg(mail.password);
    body += u"Please change this password after logging in: Settings → Change Password.\n"_s;
    return draft(mail.to, u"Your new account"_s, body);
}

namespace {
// Best effort: a folder that cannot be opened or synced is passed over, because by then the rename
// has already happened.
void syncFolder(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}
} // namespace

QString Outbox::write(const QString &to, const QString &subject, const QString &body) const
{
    return draft(to, subject, body).publish();
}

Outbox::Draft Outbox::draft(const QString &to, const QString &subject, const QString &body) const
{
    QDir dir(m_directory);
    if (!dir.exists() && !QDir().mkpath(m_directory))
        throw std::runtime_error("cannot create the outbox folder");
    // Set on each draft, so a folder that already existed with wider permissions is narrowed too.
    QFile::setPermissions(m_directory, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    unsigned char random[4];
    randombytes_buf(random, sizeof random);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QString name =
        now.toString(u"yyyyMMdd'T'HHmmss'Z'"_s) + u'-' +
        QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(random), sizeof random).toHex()) + u".eml"_s;
    const QString finalPath = dir.filePath(name);
    // The temporary file lies in the same folder as the final one, since rename(2) cannot cross
    // file systems.
    const QString tempPath = dir.filePath(u".tmp-"_s + name);

    unsigned char idBytes[12];
    randombytes_buf(idBytes, sizeof idBytes);
    QString text;
    text += u"From: "_s + m_from + u"\r\n"_s;
    text += u"To: "_s + to + u"\r\n"_s;
    text += u"Subject: "_s + subject + u"\r\n"_s;
    text += u"Date: "_s + now.toString(Qt::RFC2822Date) + u"\r\n"_s;
    text += u"Message-ID: <"_s +
            QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(idBytes), sizeof idBytes).toHex()) +
            u"@ovra-server>\r\n"_s;
    text +=
        u"MIME-Version: 1.0\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Transfer-Encoding: 8bit\r\n\r\n"_s;
    QString crlfBody = body;
    crlfBody.replace(u"\n"_s, u"\r\n"_s);
    text += crlfBody;

    QFile file(tempPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner))
        throw std::runtime_error("cannot create a file in the outbox");
    // From here the Draft owns the file, so the throw below removes a half-written one on its way
    // out.
    Draft draft(tempPath, finalPath, to);
    const QByteArray bytes = text.toUtf8();
    // The bytes reach the disk before the mail can be published: a power cut
    // must not leave an account whose password mail is lost.
    const bool written = file.write(bytes) == bytes.size() && file.flush() && ::fsync(file.handle()) == 0;
    file.close();
    if (!written)
        throw std::runtime_error("cannot write a mail to the outbox");
    return draft;
}

Outbox::Draft::Draft(QString tempPath, QString finalPath, QString to)
    : m_tempPath(std::move(tempPath)), m_finalPath(std::move(finalPath)), m_to(std::move(to))
{
}

// An empty m_tempPath means "owns no file". The source is emptied explicitly, or both destructors
// would try to remove the same file.
Outbox::Draft::Draft(Draft &&other) noexcept
    : m_tempPath(std::exchange(other.m_tempPath, {})), m_finalPath(std::move(other.m_finalPath)),
      m_to(std::move(other.m_to))
{
}

Outbox::Draft &Outbox::Draft::operator=(Draft &&other) noexcept
{
    if (this != &other) {
        // The file this draft still holds is removed before its path is overwritten; without the
        // self-check above, that would be the very file being assigned.
        discard();
        m_tempPath = std::exchange(other.m_tempPath, {});
        m_finalPath = std::move(other.m_finalPath);
        m_to = std::move(other.m_to);
    }
    return *this;
}

Outbox::Draft::~Draft()
{
    discard();
}

void Outbox::Draft::discard()
{
    if (!m_tempPath.isEmpty())
        QFile::remove(std::exchange(m_tempPath, {}));
}

// Works once per draft: a second call, or one on a moved-from draft, finds no temporary path and
// throws.
QString Outbox::Draft::publish()
{
    // rename(2) itself, so the step that may fail after a commit is one call.
    if (m_tempPath.isEmpty() ||
        ::rename(QFile::encodeName(m_tempPath).constData(), QFile::encodeName(m_finalPath).constData()) != 0) {
        discard();
        throw std::runtime_error("cannot move a mail into the outbox");
    }
    // After the rename there is nothing left for the destructor to remove.
    m_tempPath.clear();
    // The folder's entry reaches the disk before the mail counts as written.
    syncFolder(QFileInfo(m_finalPath).path());
    qCInfo(lcMail, "mail for %s written to outbox as %s", qUtf8Printable(m_to),
           qUtf8Printable(QFileInfo(m_finalPath).fileName()));
    return m_finalPath;
}
