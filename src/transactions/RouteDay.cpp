#include "transactions/RouteDay.h"

StepResult FileSentExportsFirst(const RouteDay& day)
{
    if (!day.fileSentExports)
        return StepResult::Done();
    FileResult filed = day.fileSentExports();
    if (filed)
        return StepResult::Done();
    // The screens tell the failure the file layer kept last: a record that
    // could not even be read is kept there as one that cannot be written.
    if (DeviceFile::LastFailure().ok)
        filed = DeviceFile::RefuseWrite(filed.file, "the record of an acknowledged upload cannot be read");
    return {StepResult::Outcome::Failed, "Sent files in Export not filed: " + filed.error, filed};
}
