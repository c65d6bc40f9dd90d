#pragma once

#include "shell/desktop_services.h"

#include <QList>
#include <QStringList>

#include <memory>
#include <optional>

namespace tessaro {

// Stand-ins for the desktop services that record what the program asked for.

class RecordingMessages final : public Messages {
public:
    void showError(const QString& text) override { errors << text; }
    void showInformation(const QString& text) override { informations << text; }
    bool askYesNo(const QString& text) override
    {
        questions << text;
        return answers.isEmpty() ? false : answers.takeFirst();
    }

    QStringList errors;
    QStringList informations;
    QStringList questions;
    // The answers to give, in order; No once they run out.
    QList<bool> answers;
};

class RecordingWebOpener final : public WebOpener {
public:
    void openUrl(const QUrl& url) override { opened << url; }
    QList<QUrl> opened;
};

// What a file chooser was asked; a default suffix only when saving.
struct FileChooserRequest {
    QString dialogName;
    QString title;
    QString folder;
    QString filter;
    QString defaultSuffix;
};

class RecordingSaveFileChooser final : public SaveFileChooser {
public:
    using Request = FileChooserRequest;
    QString chooseSaveFile(const QString& dialogName, const QString& title, const QString& folder,
                           const QString& filter, const QString& defaultSuffix) override
    {
        requests.append({dialogName, title, folder, filter, defaultSuffix});
        return answer;
    }

    QList<Request> requests;
    // The file name to return; empty acts as Cancel.
    QString answer;
};

class RecordingOpenFileChooser final : public OpenFileChooser {
public:
    using Request = FileChooserRequest;
    QString chooseOpenFile(const QString& dialogName, const QString& title, const QString& folder,
                           const QString& filter) override
    {
        requests.append({dialogName, title, folder, filter, {}});
        return answer;
    }

    QList<Request> requests;
    // The file name to return; empty acts as Cancel.
    QString answer;
};

// Lists the ports it is given, counting how often it was asked.
class RecordingPortLister final : public PortLister {
public:
    QStringList listPorts() override
    {
        ++probes;
        return ports;
    }

    QStringList ports;
    int probes = 0;
};

// Records the programs it is asked to start and starts none. A "started" program
// ends after `pollsUntilEnd` polls (never when negative), or `failure` is returned.
class RecordingProgramLauncher final : public ProgramLauncher {
public:
    struct Start {
        ProgramCommand command;
        bool hidden;
    };

    Result<std::unique_ptr<RunningProgram>> start(const ProgramCommand& command, bool hidden) override
    {
        starts.append({command, hidden});
        if (failure)
            return *failure;
        return std::unique_ptr<RunningProgram>(new Program(pollsUntilEnd, exitCode));
    }

    QList<Start> starts;
    std::optional<Error> failure;
    int pollsUntilEnd = 0;
    // What a started program reports when it has ended; nothing as if stopped by a signal.
    std::optional<int> exitCode = 0;

private:
    class Program final : public RunningProgram {
    public:
        Program(int pollsUntilEnd, std::optional<int> exitCode) : m_pollsLeft(pollsUntilEnd), m_exitCode(exitCode) {}
        bool hasEnded() override
        {
            if (m_pollsLeft > 0)
                --m_pollsLeft;
            return m_pollsLeft == 0;
        }
        std::optional<int> exitCode() const override { return m_pollsLeft == 0 ? m_exitCode : std::nullopt; }
        qint64 processId() const override { return 4242; }

    private:
        int m_pollsLeft;
        std::optional<int> m_exitCode;
    };
};

// All recording services together, and the DesktopServices that refer to them.
struct RecordingServices {
    RecordingMessages messages;
    RecordingWebOpener web;
    RecordingSaveFileChooser saveChooser;
    RecordingOpenFileChooser openChooser;
    RecordingPortLister ports;
    RecordingProgramLauncher launcher;

    DesktopServices services() { return {messages, web, saveChooser, openChooser, ports, launcher}; }
};

} // namespace tessaro
