#pragma once
// The start every benchmark shares: its usage on --help, its arguments read and checked, the
// offscreen application, and a temporary folder unless --folder names one.
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

class QCoreApplication;
class QTemporaryDir;

namespace bench {

// A number given by its place among the arguments, with its default.
struct Number {
    const char *name;
    const char *meaning;
    int value;
};

// A switch of the benchmark's own ("--trzymana").
struct Switch {
    const char *name;
    const char *meaning;
};

struct Usage {
    // What the benchmark measures, its numbers by place, whether the last of them may be given
    // again and again (a list of sizes, the defaults its own), the default of "--rounds R" (0
    // when it takes no rounds), its switches, and whether "--folder F" names its folder.
    Usage(const char *measures, std::vector<Number> numbers = {}, bool list = false, int rounds = 0,
          std::vector<Switch> switches = {}, bool folder = true)
        : measures(measures), numbers(std::move(numbers)), list(list), rounds(rounds), switches(std::move(switches)), folder(folder)
    {
    }
    const char *measures;
    std::vector<Number> numbers;
    bool list;
    int rounds;
    std::vector<Switch> switches;
    bool folder;
};

enum class Application { Widgets, Core };

class Start {
public:
    // Prints the usage and exits 0 on --help; prints it to stderr and exits 64 on an argument
    // the usage does not name. Otherwise makes the application (offscreen unless the
    // environment names a platform).
    Start(int &argc, char **argv, Usage usage, Application application = Application::Widgets);
    ~Start();
    Start(const Start &) = delete;
    Start &operator=(const Start &) = delete;

    // The i-th number as given, or its default.
    int number(std::size_t i) const;
    // The numbers given, or the defaults when none is given.
    std::vector<int> numbers() const;
    int rounds() const { return m_rounds; }
    bool on(const char *name) const;
    // The folder named by --folder, or a temporary one removed when the benchmark ends.
    QString folder();

    // A start that reads its arguments through read() and makes no application.
    explicit Start(Usage usage);
    // Reads the arguments after the program's name; false with the reason in `error` when one
    // is refused. --help stops the reading with help() set.
    bool read(const QStringList &arguments, QString *error);
    bool help() const { return m_help; }
    QString usageText(const QString &program) const;

private:
    Usage m_usage;
    bool m_help = false;
    std::vector<int> m_given;
    int m_rounds = 0;
    std::vector<QString> m_on;
    QString m_folder;
    std::unique_ptr<QTemporaryDir> m_temporary;
    std::unique_ptr<QCoreApplication> m_application;
};

} // namespace bench
