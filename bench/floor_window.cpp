// The toolkit's floor: a bare Qt Widgets window with the same controls, a focused field and a
// status-bar label changed every second, written the plainest way, with no more work than a
// window of these controls needs: the caret stops blinking after the same 10 s, and the
// clock's panel is fixed in both directions, so a tick repaints that panel only.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QStyleHints>
#include <QTime>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QMainWindow window;
    auto* surface = new QWidget(&window);
    window.setCentralWidget(surface);
    new QLabel(surface);
    (new QLabel(QStringLiteral("="), surface))->move(304, 24);
    new QLabel(surface);
    QLineEdit* first = nullptr;
    for (int x : {16, 168, 320}) {
        auto* edit = new QLineEdit(surface);
        edit->setGeometry(x, 16, 121, 21);
        first = first ? first : edit;
    }
    const struct {
        const char* text;
        int x, y, w;
    } buttons[] = {{"+", 112, 40, 33},      {"-", 144, 40, 33}, {"*", 112, 64, 33},
                   {"Beregn", 224, 48, 75}, {"C", 328, 48, 25}, {"/", 144, 64, 33},
                   {"\u221A", 176, 40, 33}};
    for (const auto& b : buttons)
        (new QPushButton(QString::fromUtf8(b.text), surface))->setGeometry(b.x, b.y, b.w, 25);
    auto* clock = new QLabel(&window);
    clock->setFixedSize(100, clock->sizeHint().height());
    window.statusBar()->addWidget(clock);
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, clock,
                     [clock] { clock->setText(QTime::currentTime().toString()); });
    timer.start(1000);
    QTimer::singleShot(10000, [] { QGuiApplication::styleHints()->setCursorFlashTime(0); });
    window.setWindowTitle(QStringLiteral("Floor"));
    window.resize(465, 114);
    window.show();
    first->setFocus();
    return application.exec();
}
