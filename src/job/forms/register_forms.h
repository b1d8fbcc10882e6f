#pragma once
// Registers the windows of job registration with the form registry: the job
// form, the own-company form, the tax-rate form and the orderer and route
// masters.
namespace job {

void registerForms();

}  // namespace job
