#include "common/OffThread.h"

#include <QEventLoop>
#include <QThread>
#include <exception>
#include <memory>

namespace kv {

void runOffThread(const std::function<void()>& work) {
    std::exception_ptr thrown;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        try {
            work();
        } catch (...) {
            thrown = std::current_exception();
        }
    }));
    QEventLoop loop;
    // queued to this thread: an end before exec() still ends the loop
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    thread->start();
    loop.exec();
    thread->wait();
    if (thrown)
        std::rethrow_exception(thrown);
}

} // namespace kv
