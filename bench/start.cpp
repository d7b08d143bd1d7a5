/*
 * Checks a benchmark's command line against its Usage and sets up the application it runs under.
 * The constructor taking argv passes the arguments to read(), which stores them in the members; a
 * refusal or --help ends the process before an application is made. number(), numbers(), on() and
 * folder() then answer from the stored values or fall back to defaults, so they belong after
 * read(). usageText() draws on the same Usage.
 */
#include "start.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace bench {

namespace {

// The exit status of a refused command line, as sysexits has it.
constexpr int kUsageError = 64;

// toInt also fails on a number too large for an int, so 3000000000 is refused like 0 and -5. On
// refusal *value is left untouched.
bool positive(const QString &text, int *value)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok || v <= 0)
        return false;
    *value = v;
    return true;
}

} // namespace

// m_rounds reads m_usage, since the parameter has been moved from by then; this needs m_usage
// declared before m_rounds in the class.
Start::Start(Usage usage)
    : m_usage(std::move(usage)), m_rounds(m_usage.rounds)
{
}

Start::Start(int &argc, char **argv, Usage usage, Application application)
    : Start(std::move(usage))
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const QString program = QFileInfo(QString::fromLocal8Bit(argv[0])).fileName();
    QString error;
    if (!read(arguments, &error)) {
        std::fprintf(stderr, "%s: %s\n\n%s", qPrintable(program), qPrintable(error), qPrintable(usageText(program)));
        std::exit(kUsageError);
    }
    if (m_help) {
        std::printf("%s", qPrintable(usageText(program)));
        std::exit(0);
    }
    // Qt picks the platform while the application is constructed, so the variable has to be set
    // before that. An empty one counts as unset.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (application == Application::Widgets)
        m_application = std::make_unique<QApplication>(argc, argv);
    else
        m_application = std::make_unique<QCoreApplication>(argc, argv);
}

// Defined here because the unique_ptrs need QTemporaryDir and QCoreApplication as complete types.
// m_application is declared last, so it is destroyed before the temporary folder.
Start::~Start() = default;

bool Start::read(const QStringList &arguments, QString *error)
{
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            m_help = true;
            return true;
        }
        // With a default of 0 rounds the option falls through to the dash check below. In
        // "--rounds 3 7" the index steps over the 3, so only 7 is stored as a number.
        if (a == QLatin1String("--rounds") && m_usage.rounds > 0) {
            if (i + 1 >= arguments.size() || !positive(arguments[i + 1], &m_rounds)) {
                *error = QStringLiteral("--rounds takes a number of rounds above 0");
                return false;
            }
            ++i;
            continue;
        }
        if (a == QLatin1String("--folder") && m_usage.folder) {
            if (i + 1 >= arguments.size() || arguments[i + 1].isEmpty()) {
                *error = QStringLiteral("--folder takes a folder");
                return false;
            }
            m_folder = arguments[++i];
            continue;
        }
        // A negative number such as -5 ends here too, refused as an unknown option.
        if (a.startsWith(QLatin1Char('-'))) {
            const auto s = std::find_if(m_usage.switches.begin(), m_usage.switches.end(),
                                        [&a](const Switch &w) { return a == QLatin1String(w.name); });
            if (s == m_usage.switches.end()) {
                *error = QStringLiteral("unknown option %1").arg(a);
                return false;
            }
            m_on.push_back(a);
            continue;
        }
        int v = 0;
        if (!positive(a, &v)) {
            *error = QStringLiteral("%1 is not a number above 0").arg(a);
            return false;
        }
        // Without a list each number needs a named place: with two names, a third number is
        // refused.
        if (!m_usage.list && m_given.size() >= m_usage.numbers.size()) {
            *error = QStringLiteral("too many numbers: %1").arg(a);
            return false;
        }
        m_given.push_back(v);
    }
    return true;
}

int Start::number(std::size_t i) const
{
    if (i < m_given.size())
        return m_given[i];
    return i < m_usage.numbers.size() ? m_usage.numbers[i].value : 0;
}

// One given number displaces all the defaults: against 100 and 1000, a lone 7 gives {7} here,
// while number(1) still gives 1000.
std::vector<int> Start::numbers() const
{
    if (!m_given.empty())
        return m_given;
    std::vector<int> defaults;
    for (const Number &n : m_usage.numbers)
        defaults.push_back(n.value);
    return defaults;
}

bool Start::on(const char *name) const
{
    return std::find(m_on.begin(), m_on.end(), QLatin1String(name)) != m_on.end();
}

// The temporary folder is made on the first call and kept, so later calls return the same path. It
// lasts only as long as this Start.
QString Start::folder()
{
    if (!m_folder.isEmpty())
        return m_folder;
    if (!m_temporary)
        m_temporary = std::make_unique<QTemporaryDir>();
    return m_temporary->path();
}

QString Start::usageText(const QString &program) const
{
    QString line = QStringLiteral("Usage: ") + program;
    if (m_usage.list && !m_usage.numbers.empty())
        line += QStringLiteral(" [%1 ...]").arg(QLatin1String(m_usage.numbers.front().name));
    else
        for (const Number &n : m_usage.numbers)
            line += QStringLiteral(" [%1]").arg(QLatin1String(n.name));
    if (m_usage.rounds > 0)
        line += QStringLiteral(" [--rounds R]");
    for (const Switch &s : m_usage.switches)
        line += QStringLiteral(" [%1]").arg(QLatin1String(s.name));
    if (m_usage.folder)
        line += QStringLiteral(" [--folder F]");
    QString text = line + QStringLiteral("\n\n") + QString::fromUtf8(m_usage.measures) + QStringLiteral("\n\n");
    // The width of -14 pads the name on the right to 14 columns; a longer name is not cut.
    auto row = [&text](const QString &name, const QString &meaning) {
        text += QStringLiteral("  %1  %2\n").arg(name, -14).arg(meaning);
    };
    if (m_usage.list && !m_usage.numbers.empty()) {
        QStringList defaults;
        for (const Number &n : m_usage.numbers)
            defaults << QString::number(n.value);
        row(QLatin1String(m_usage.numbers.front().name) + QStringLiteral(" ..."),
            QStringLiteral("%1, each size measured in turn (default %2)")
                .arg(QString::fromUtf8(m_usage.numbers.front().meaning), defaults.join(QLatin1Char(' '))));
    } else {
        for (const Number &n : m_usage.numbers)
            row(QLatin1String(n.name), QStringLiteral("%1 (default %2)").arg(QString::fromUtf8(n.meaning)).arg(n.value));
    }
    if (m_usage.rounds > 0)
        row(QStringLiteral("--rounds R"), QStringLiteral("rounds measured (default %1)").arg(m_usage.rounds));
    for (const Switch &s : m_usage.switches)
        row(QLatin1String(s.name), QString::fromUtf8(s.meaning));
    if (m_usage.folder)
        row(QStringLiteral("--folder F"), QStringLiteral("the folder to work in (default a temporary folder, removed at the end)"));
    row(QStringLiteral("--help"), QStringLiteral("this text, without running"));
    return text;
}

} // namespace bench
