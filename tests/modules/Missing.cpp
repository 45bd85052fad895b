// A library that the probe links against and that is not where the system's loader looks.

int ProbeMissingAnswer() {
    return 42;
}
