#include "base/worker.h"

#include <vector>

namespace lb {

void inParallel(qsizetype count, const std::function<void(qsizetype)>& job) {
    std::vector<std::packaged_task<void(qsizetype)>> calls;
    for (qsizetype index = 0; index < count; ++index)
        calls.emplace_back(job);

    QList<QFuture<void>> running;
    for (qsizetype index = 1; index < count; ++index)
        running.append(QtConcurrent::run([&calls, index] { calls[index](index); }));
    if (count > 0)
        calls.front()(0);
    // Waiting for a call that no worker has taken up makes it here, so a full pool cannot block itself.
    for (QFuture<void>& call : running)
        call.waitForFinished();
    for (auto& call : calls)
        call.get_future().get();
}

} // namespace lb
