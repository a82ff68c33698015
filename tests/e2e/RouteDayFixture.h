#pragma once
// A device root with what the demo day expects beside the download, the
// test web service with the day's routes, and the checks that the kill and
// fault tests make of the device and the uploads between their runs.
#include "e2e/RouteDayDriver.h"
#include "peer/TestPeer.h"
#include "support/DeviceRootFixture.h"

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

class RouteDayFixture : public DeviceRootFixture {
protected:
    using Day = RouteDayDriver::Day;

    void SetUp() override;
    void TearDown() override;

    // The day the test drives: the whole day unless the test says another.
    virtual Day DayOfTest() const { return Day::Whole; }
    std::vector<RouteDayDriver::Step> Steps() const { return RouteDayDriver::StepsOf(DayOfTest()); }

    // What the day expects on the device beside the download, copied onto
    // a device root.
    void PutDeviceFiles(const std::filesystem::path& root) const;

    // Every XML file of the data folder reads whole, and so does every
    // signature and voice memo; with `tidy`, no half-written temporary file
    // of a safe write is left either.
    void ExpectWholeFiles(const std::string& when, bool tidy = false) const;

    // The day's records on the device (Work, Export, Done) and at the
    // service, with the clock times masked; the signatures and voice memos
    // on the device by name, and the customers' new services.
    std::set<std::string> RecordedOrUploaded() const;
    // Whether a record is still among `recorded`: unchanged, or for an
    // invoice row a row of its ID (the day's later steps change a row).
    static bool Kept(const std::string& record, const std::set<std::string>& recorded);

    // The day is done, the device holds nothing more to send, and the
    // service got the day's work exactly once.
    void ExpectDaySentOnce() const;

    // A fresh service as it is before the exchange, on the port the device
    // knows: before the download it has the day's routes to hand out, before
    // the upload none (it handed them out), and it has no upload yet.
    void ServiceAsBefore(RouteDayDriver::Step step);

    // What a failed day needs to be understood: the transcript, the data
    // folder's names, the transaction folders and the log, and the records
    // the service received.
    std::string Evidence(const std::vector<std::string>& transcript) const;

    std::unique_ptr<peer::TestPeer> service;
    // The route folders that the service hands out for the day.
    std::filesystem::path data_;

private:
    void ExpectWholeDaySent(const std::vector<std::string>& uploads) const;
    void ExpectDeliveryDaySent(const std::vector<std::string>& uploads) const;
    void ExpectQuvDaySent(const std::vector<std::string>& uploads) const;

    // Where a day made from the demo's data is kept while the test runs.
    std::filesystem::path scratch_;
};
