#pragma once
// The request of the print that is drawing now. A print function makes its
// request the active one for as long as it draws (ActiveRequest); the
// layouts read the records, switches, price book and print form from here.
// Outside such a print (the jobs still loaded as windows by name) they read
// what the opener left in shell::printHandover().
#include "shell/print_request.h"

namespace store {
class PriceBook;
}

namespace print {

const shell::PrintHandover& request();
// The book the printed sheet belongs to: the request's, else the open
// windows' book (store::CurrentPriceBook()).
const store::PriceBook& requestedPriceBook();
// True when the breakdown and sheets print in the change form.
bool changeFormRequested();

// Makes `request` the active request until the scope ends; scopes nest.
class ActiveRequest {
public:
    explicit ActiveRequest(const shell::PrintRequest& request);
    ~ActiveRequest();
    ActiveRequest(const ActiveRequest&) = delete;
    ActiveRequest& operator=(const ActiveRequest&) = delete;

private:
    const shell::PrintRequest* previous_;
};

}  // namespace print
