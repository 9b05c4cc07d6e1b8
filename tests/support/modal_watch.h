// OnModal: acts on modal windows (message boxes, file dialogs, secondary dialogs) that a
// test's action opens, from inside the modal loop that runs them, as a user at the keyboard
// would. Arm it before the action that opens the window.
#ifndef TAMRIX_TEST_MODAL_WATCH_H
#define TAMRIX_TEST_MODAL_WATCH_H

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace tamrix_test {

// Acts on every modal window of type T that appears while it lives (a file dialog, a message
// box), once each, from the event loop that the modal window runs.
template <typename T> class OnModal {
  public:
    explicit OnModal(std::function<void(T*)> action)
        : state_(std::make_shared<State>()), timer_(std::make_unique<QTimer>()) {
        state_->before = QApplication::activeModalWidget();
        auto state = state_;
        timer_->setInterval(10);
        QObject::connect(timer_.get(), &QTimer::timeout, [state, action]() {
            T* w = qobject_cast<T*>(QApplication::activeModalWidget());
            if (w == nullptr || w == state->before.data() || !w->isVisible()) {
                return;
            }
            for (const QPointer<QWidget>& done : state->handled) {
                if (done.data() == w) {
                    return; // still closing
                }
            }
            state->handled.push_back(w);
            action(w);
        });
        timer_->start();
    }
    int count() const { return static_cast<int>(state_->handled.size()); }
    bool seen() const { return count() > 0; }

  private:
    struct State {
        QPointer<QWidget> before;
        std::vector<QPointer<QWidget>> handled;
    };
    std::shared_ptr<State> state_;
    std::unique_ptr<QTimer> timer_;
};

} // namespace tamrix_test

#endif
